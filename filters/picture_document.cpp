#include "filters/picture_document.h"

namespace pxv {

void TPictureDocument::TakeUndoSnapshotOf(const TBitmap& before) {
  if (!previewActive_) undoPicture_ = before;
}

void TPictureDocument::TakeUndoSnapshotIn(TBitmap& picture, TPixelFormat format) {
  if (previewActive_) {
    picture.SetPixelFormat(format);
  } else if (picture.PixelFormat() == format) {
    undoPicture_ = picture;
  } else {
    TBitmap converted = picture.Converted(format);
    undoPicture_ = std::move(picture);
    picture = std::move(converted);
  }
}

bool TPictureDocument::Undo() {
  if (undoPicture_.Empty()) return false;
  picture_ = undoPicture_;
  return true;
}

std::optional<TRect> TPictureDocument::SelectionOutline() const {
  if (ActiveTool() != TTool::RangeSelection || !selection_.SelectionDone) return std::nullopt;
  return Rect(selection_.X1, selection_.Y1, selection_.X2, selection_.Y2);
}

std::optional<TRect> TPictureDocument::SelectedArea() const {
  const std::optional<TRect> outline = SelectionOutline();
  if (!outline) return std::nullopt;
  return OrderedClipped(*outline, picture_.Width(), picture_.Height());
}

}  // namespace pxv
