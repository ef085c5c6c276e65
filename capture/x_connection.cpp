#include "capture/x_connection.h"

#include <cstring>

namespace pxv {
namespace {

// A title or list longer than this is a hostile client's, not a window's.
constexpr std::uint32_t kMaxPropertyBytes = 1u << 20;

}  // namespace

TXConnection::TXConnection(const std::string& display) {
  int screenNumber = 0;
  connection_ = xcb_connect(display.empty() ? nullptr : display.c_str(), &screenNumber);
  if (xcb_connection_has_error(connection_) != 0) return;
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
  for (int i = 0; it.rem > 0 && i < screenNumber; ++i) xcb_screen_next(&it);
  if (it.rem > 0) screen_ = it.data;
}

TXConnection::~TXConnection() { xcb_disconnect(connection_); }

xcb_atom_t TXConnection::Atom(const char* name, bool create) {
  const auto found = atoms_.find(name);
  if (found != atoms_.end()) return found->second;
  TReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      connection_, xcb_intern_atom(connection_, !create, std::uint16_t(std::strlen(name)), name), nullptr));
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  if (atom != XCB_ATOM_NONE) atoms_[name] = atom;  // one that is missing may come later
  return atom;
}

std::vector<std::uint8_t> TXConnection::Property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                                                 xcb_atom_t* actualType) {
  if (actualType != nullptr) *actualType = XCB_ATOM_NONE;
  if (property == XCB_ATOM_NONE) return {};
  TReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection_, xcb_get_property(connection_, 0, window, property, type, 0, kMaxPropertyBytes / 4),
      nullptr));
  if (!reply || reply->type == XCB_ATOM_NONE || (type != XCB_ATOM_ANY && reply->type != type)) return {};
  if (actualType != nullptr) *actualType = reply->type;
  const auto* data = static_cast<const std::uint8_t*>(xcb_get_property_value(reply.get()));
  const int length = xcb_get_property_value_length(reply.get());
  return {data, data + std::max(length, 0)};
}

std::vector<std::uint32_t> TXConnection::Property32(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
  const std::vector<std::uint8_t> bytes = Property(window, property, type);
  std::vector<std::uint32_t> items(bytes.size() / 4);
  if (!items.empty()) std::memcpy(items.data(), bytes.data(), items.size() * 4);
  return items;
}

}  // namespace pxv
