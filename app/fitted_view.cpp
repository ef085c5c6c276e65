#include "app/fitted_view.h"

#include <algorithm>

#include "platform/canvas.h"
#include "platform/stretch.h"

namespace pxv {
namespace {

long long FloorDiv(long long a, long long b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// The view pixels whose averaged source area may overlap [begin, end) of a
// picture axis of `length` pixels shown over `size` view pixels; one pixel
// more on each side costs little and covers every rounding.
std::pair<int, int> ViewSpan(int begin, int end, int length, int size) {
  const long long first = FloorDiv((long long)begin * size, length) - 1;
  const long long last = FloorDiv((long long)end * size + length - 1, length) + 1;
  return {int(std::clamp<long long>(first, 0, size)), int(std::clamp<long long>(last, 0, size))};
}

}  // namespace

TFittedView::TKey TFittedView::KeyOf(const TBitmap& picture, TViewSize size, int gridWidth, int gridHeight) {
  return {&picture, picture.Width(), picture.Height(), picture.PixelFormat(), size, gridWidth,
          gridWidth > 0 ? gridHeight : 0};
}

TBitmap& TFittedView::Fitted(const TBitmap& picture, TViewSize size, int gridWidth, int gridHeight) {
  const TKey key = KeyOf(picture, size, gridWidth, gridHeight);
  if (key_ == key) return fitted_;
  key_.reset();
  if (gridWidth > 0) {
    if (!gridded_) gridded_.emplace();
    CopyWithGrid(picture, gridWidth, gridHeight, *gridded_);
  } else {
    gridded_.reset();
  }
  fitted_ = FitHalftone(gridded_ ? *gridded_ : picture, size);
  key_ = key;
  return fitted_;
}

std::optional<TRect> TFittedView::Update(const TBitmap& picture, const TRect& area) {
  if (!key_ || key_->Picture != &picture || key_->Width != picture.Width() ||
      key_->Height != picture.Height() || key_->Format != picture.PixelFormat()) {
    Clear();
    return std::nullopt;
  }
  const TRect changed = OrderedClipped(area, picture.Width(), picture.Height());
  if (changed.IsEmpty() || fitted_.Empty()) return TRect{};
  if (gridded_) {
    gridded_->Canvas().CopyRect(changed, picture, changed);
    DrawGrid(*gridded_, key_->GridWidth, key_->GridHeight, changed);
  }
  const auto [left, right] = ViewSpan(changed.Left, changed.Right, picture.Width(), fitted_.Width());
  const auto [top, bottom] = ViewSpan(changed.Top, changed.Bottom, picture.Height(), fitted_.Height());
  const TRect view = Rect(left, top, right, bottom);
  StretchHalftoneClipped(gridded_ ? *gridded_ : picture, Rect(0, 0, picture.Width(), picture.Height()), fitted_,
                         Rect(0, 0, fitted_.Width(), fitted_.Height()), view);
  return view;
}

// The gridded copy's memory is kept for the next picture of the same size.
void TFittedView::Clear() { key_.reset(); }

}  // namespace pxv
