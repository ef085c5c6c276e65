#pragma once
// One connection to the X server for the screen capture: the root window of
// the first screen, its size in device pixels, and atoms by name. The capture
// opens its own connection (not the toolkit's), so the same code serves the
// program and the headless tests.
#include <xcb/xcb.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pxv {

class TXConnection {
 public:
  // Connects to the display named (the DISPLAY variable when empty). Whether it
  // worked is told by Connected(); nothing raises.
  explicit TXConnection(const std::string& display = {});
  ~TXConnection();
  TXConnection(const TXConnection&) = delete;
  TXConnection& operator=(const TXConnection&) = delete;

  bool Connected() const { return screen_ != nullptr; }
  xcb_connection_t* Raw() const { return connection_; }
  const xcb_screen_t& Screen() const { return *screen_; }
  xcb_window_t Root() const { return screen_->root; }
  int Width() const { return screen_->width_in_pixels; }
  int Height() const { return screen_->height_in_pixels; }

  // The atom of that name; XCB_ATOM_NONE when the server has none and create
  // is false (then no property can be of it either).
  xcb_atom_t Atom(const char* name, bool create = false);
  // The whole value of a property, empty when the window or property is
  // missing or of another type (XCB_ATOM_ANY accepts every type); type gets
  // the property's actual type.
  std::vector<std::uint8_t> Property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                                     xcb_atom_t* actualType = nullptr);
  // A property of 32-bit items (windows, cardinals).
  std::vector<std::uint32_t> Property32(xcb_window_t window, xcb_atom_t property, xcb_atom_t type);

 private:
  xcb_connection_t* connection_ = nullptr;
  const xcb_screen_t* screen_ = nullptr;
  std::map<std::string, xcb_atom_t> atoms_;
};

// Frees an xcb reply when it goes out of scope.
struct TFreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <class Reply>
using TReply = std::unique_ptr<Reply, TFreeReply>;

}  // namespace pxv
