#pragma once
// Where the screen capture takes its pictures from, behind one small
// interface: on X11 the window list and screen copies of the X server, on
// Wayland the desktop portal's screenshot (the whole screen only).
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "capture/top_level_windows.h"
#include "platform/bitmap.h"

namespace pxv {

class TScreenSource {
 public:
  virtual ~TScreenSource() = default;
  // The visible top-level windows, front to back; empty where the platform
  // cannot list them.
  virtual std::vector<TTopLevelWindow> Windows() = 0;
  // Shows the window where it is and activates it; handle 0 (the whole
  // screen) does nothing.
  virtual void Show(std::uint32_t handle) = 0;
  // The whole screen (handle 0) or the window's rectangle on the screen, 1:1 in
  // device pixels; nothing when it cannot be had (no screen, a window that has
  // closed, no portal).
  virtual std::optional<TBitmap> Grab(std::uint32_t handle) = 0;
};

// The X server of that display (DISPLAY when empty).
std::unique_ptr<TScreenSource> MakeX11ScreenSource(const std::string& display = {});
// The desktop portal on the session bus.
std::unique_ptr<TScreenSource> MakePortalScreenSource();
// The source for the toolkit's platform: "xcb" is X11, anything else the portal.
std::unique_ptr<TScreenSource> MakeScreenSource(const QString& platformName);

}  // namespace pxv
