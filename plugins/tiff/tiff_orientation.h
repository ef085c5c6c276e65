#pragma once
// The Orientation tag: where the stored rows and columns lie in the upright
// picture. Orientations 5 to 8 store the picture transposed, so its stored
// width is the upright picture's height.
#include <cstdint>
#include <utility>

namespace pxv::spi {

class TOrientation {
 public:
  // Values outside 1..8 are taken as 1, as readers do.
  TOrientation(std::uint16_t tag, std::uint32_t storedWidth, std::uint32_t storedHeight)
      : tag_(tag >= 1 && tag <= 8 ? tag : 1), width_(storedWidth), height_(storedHeight) {}

  bool Transposed() const { return tag_ >= 5; }
  std::uint32_t UprightWidth() const { return Transposed() ? height_ : width_; }
  std::uint32_t UprightHeight() const { return Transposed() ? width_ : height_; }

  // The upright position of stored pixel (x, y).
  std::pair<std::uint32_t, std::uint32_t> Place(std::uint32_t x, std::uint32_t y) const {
    const std::uint32_t fx = width_ - 1 - x, fy = height_ - 1 - y;
    switch (tag_) {
      case 2: return {fx, y};   // row 0 top, column 0 right
      case 3: return {fx, fy};  // row 0 bottom, column 0 right
      case 4: return {x, fy};   // row 0 bottom, column 0 left
      case 5: return {y, x};    // row 0 left, column 0 top
      case 6: return {fy, x};   // row 0 right, column 0 top
      case 7: return {fy, fx};  // row 0 right, column 0 bottom
      case 8: return {y, fx};   // row 0 left, column 0 bottom
      default: return {x, y};
    }
  }

 private:
  std::uint16_t tag_;
  std::uint32_t width_, height_;
};

}  // namespace pxv::spi
