#pragma once
// The visible top-level windows of an X display, front to back, each with its
// title and handle from one pass, so a title can never be paired with another
// window's handle. With a window manager that announces itself (EWMH), its
// stacking list of client windows is used; without one, the root window's
// children.
#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace pxv {

class TXConnection;

struct TTopLevelWindow {
  std::uint32_t Handle = 0;
  QString Title;  // empty for a window without title
};

std::vector<TTopLevelWindow> ListTopLevelWindows(TXConnection& x);

// The window's rectangle on the screen in device pixels, its frame included
// where the window manager tells it; nothing when the window no longer exists.
std::optional<QRect> WindowScreenRect(TXConnection& x, std::uint32_t handle);

// Shows the window in its current size and place, in front of the others, and
// asks for it to be activated.
void ShowAndActivate(TXConnection& x, std::uint32_t handle);

}  // namespace pxv
