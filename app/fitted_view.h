#pragma once
// The fitted view's picture, kept between paints: averaging a large picture
// down to the window is the costly part of a paint, so it is done once per
// picture, window size and grid, and a change in one small area of the
// picture (a pen stroke) re-averages only the view pixels over that area.
#include <optional>

#include "app/view_frame.h"
#include "platform/bitmap.h"
#include "platform/geometry.h"

namespace pxv {

class TFittedView {
 public:
  // The picture with its grid fitted to size; computed again only when the
  // picture's size or format, the size or the grid differ from the last call
  // or Clear was called since.
  TBitmap& Fitted(const TBitmap& picture, TViewSize size, int gridWidth, int gridHeight);
  // The picture changed inside area (picture coordinates) only: the fitted
  // pixels over it are computed again. Their rectangle in view coordinates,
  // or none when nothing is cached for this picture (the next Fitted
  // computes everything).
  std::optional<TRect> Update(const TBitmap& picture, const TRect& area);
  // The picture changed as a whole (memory is kept for the next one).
  void Clear();

 private:
  struct TKey {
    const TBitmap* Picture = nullptr;
    int Width = 0, Height = 0;
    TPixelFormat Format = TPixelFormat::pfDevice;
    TViewSize Size;
    int GridWidth = 0, GridHeight = 0;
    friend bool operator==(const TKey&, const TKey&) = default;
  };
  static TKey KeyOf(const TBitmap& picture, TViewSize size, int gridWidth, int gridHeight);

  std::optional<TKey> key_;
  // With a grid, the copy of the picture the grid is drawn into: the grid is
  // scaled with the picture.
  std::optional<TBitmap> gridded_;
  TBitmap fitted_;
};

}  // namespace pxv
