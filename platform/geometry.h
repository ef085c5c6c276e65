#pragma once
// Points and rectangles; Right and Bottom are exclusive.
#include <algorithm>

namespace pxv {

struct TPoint {
  int X = 0;
  int Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

// A box a picture is shown fitted into, its proportions kept; 0 × 0 is no box.
struct TFitBox {
  int Width = 0;
  int Height = 0;
  bool IsEmpty() const { return Width <= 0 || Height <= 0; }
};

inline TRect Rect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }
inline TRect Bounds(int left, int top, int width, int height) {
  return {left, top, left + width, top + height};
}

// The rectangle between two corners given in any order (a drag may end above
// or left of where it started), clipped to a width × height picture: Left <=
// Right and Top <= Bottom, all within 0..width and 0..height. A rectangle
// wholly outside the picture comes back empty, at the nearest edge.
inline TRect OrderedClipped(const TRect& corners, int width, int height) {
  const auto clip = [](int value, int limit) { return std::clamp(value, 0, std::max(0, limit)); };
  return {clip(std::min(corners.Left, corners.Right), width), clip(std::min(corners.Top, corners.Bottom), height),
          clip(std::max(corners.Left, corners.Right), width), clip(std::max(corners.Top, corners.Bottom), height)};
}

}  // namespace pxv
