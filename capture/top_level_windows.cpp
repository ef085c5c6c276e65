#include "capture/top_level_windows.h"

#include <algorithm>

#include "capture/x_connection.h"
#include "platform/text_codec.h"

namespace pxv {
namespace {

// Titles are shown as UTF-8 whenever their bytes are valid UTF-8, whatever type
// the property claims: many programs store UTF-8 in a STRING property. Other
// bytes are Latin-1, as STRING is meant to be. A title may end with a zero.
QString DecodeTitle(const std::vector<std::uint8_t>& bytes) {
  const auto* text = reinterpret_cast<const char*>(bytes.data());
  const auto length = std::size_t(std::find(bytes.begin(), bytes.end(), 0) - bytes.begin());
  return IsValidUtf8(std::string_view(text, length)) ? QString::fromUtf8(text, qsizetype(length))
                                                     : QString::fromLatin1(text, qsizetype(length));
}

QString WindowTitle(TXConnection& x, xcb_window_t window) {
  const xcb_atom_t utf8String = x.Atom("UTF8_STRING");
  const std::vector<std::uint8_t> name = x.Property(window, x.Atom("_NET_WM_NAME"), utf8String);
  if (!name.empty()) return DecodeTitle(name);
  return DecodeTitle(x.Property(window, XCB_ATOM_WM_NAME, XCB_ATOM_ANY));
}

// The window manager's check window, when one is running and announces EWMH:
// the root names it, and it names itself (a stale root entry left by a window
// manager that has gone names a window that no longer exists).
bool WindowManagerAnnounced(TXConnection& x) {
  const xcb_atom_t check = x.Atom("_NET_SUPPORTING_WM_CHECK");
  const std::vector<std::uint32_t> fromRoot = x.Property32(x.Root(), check, XCB_ATOM_WINDOW);
  if (fromRoot.size() != 1) return false;
  const std::vector<std::uint32_t> fromItself = x.Property32(fromRoot[0], check, XCB_ATOM_WINDOW);
  return fromItself.size() == 1 && fromItself[0] == fromRoot[0];
}

// Candidate windows, bottom to top.
std::vector<xcb_window_t> StackedWindows(TXConnection& x) {
  if (WindowManagerAnnounced(x))
    return x.Property32(x.Root(), x.Atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
  TReply<xcb_query_tree_reply_t> tree(
      xcb_query_tree_reply(x.Raw(), xcb_query_tree(x.Raw(), x.Root()), nullptr));
  if (!tree) return {};
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  return {children, children + xcb_query_tree_children_length(tree.get())};
}

// Mapped and viewable, and drawn (input-only windows have no pixels).
bool IsVisible(TXConnection& x, xcb_window_t window) {
  TReply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
      x.Raw(), xcb_get_window_attributes(x.Raw(), window), nullptr));
  return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
         attributes->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT;
}

}  // namespace

std::vector<TTopLevelWindow> ListTopLevelWindows(TXConnection& x) {
  std::vector<TTopLevelWindow> list;
  if (!x.Connected()) return list;
  std::vector<xcb_window_t> stacked = StackedWindows(x);
  std::reverse(stacked.begin(), stacked.end());
  for (xcb_window_t window : stacked)
    if (IsVisible(x, window)) list.push_back({window, WindowTitle(x, window)});
  return list;
}

std::optional<QRect> WindowScreenRect(TXConnection& x, std::uint32_t handle) {
  if (!x.Connected()) return std::nullopt;
  TReply<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(x.Raw(), xcb_get_geometry(x.Raw(), handle), nullptr));
  TReply<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
      x.Raw(), xcb_translate_coordinates(x.Raw(), handle, x.Root(), 0, 0), nullptr));
  if (!geometry || !origin) return std::nullopt;
  QRect rect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
  // left, right, top, bottom: the decorations the window manager draws around it.
  const std::vector<std::uint32_t> frame =
      x.Property32(handle, x.Atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
  if (frame.size() == 4 && std::all_of(frame.begin(), frame.end(), [](std::uint32_t e) { return e < 0x8000; }))
    rect.adjust(-int(frame[0]), -int(frame[2]), int(frame[1]), int(frame[3]));
  return rect;
}

void ShowAndActivate(TXConnection& x, std::uint32_t handle) {
  if (!x.Connected() || handle == 0) return;
  xcb_map_window(x.Raw(), handle);
  const std::uint32_t above = XCB_STACK_MODE_ABOVE;
  xcb_configure_window(x.Raw(), handle, XCB_CONFIG_WINDOW_STACK_MODE, &above);
  // A window manager raises and focuses on this request (source 2: a pager,
  // i.e. the user's own choice); without one it goes nowhere.
  xcb_client_message_event_t event = {};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = handle;
  event.type = x.Atom("_NET_ACTIVE_WINDOW");
  event.data.data32[0] = 2;
  event.data.data32[1] = XCB_CURRENT_TIME;
  xcb_send_event(x.Raw(), 0, x.Root(),
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&event));
  xcb_flush(x.Raw());
}

}  // namespace pxv
