#include "forms/bitmap_image.h"

#include <QPainter>
#include <algorithm>

namespace pxv {

TBitmapImage::TBitmapImage(QWidget* parent) : QWidget(parent) {}

void TBitmapImage::SetPicture(TBitmap picture) {
  picture_ = std::move(picture);
  Crop();
  update();
}

void TBitmapImage::Crop() {
  const int w = std::min(picture_.Width(), width());
  const int h = std::min(picture_.Height(), height());
  if (w <= 0 || h <= 0) {
    shown_ = QImage();
    return;
  }
  shown_ = picture_.ImageView().copy(0, 0, w, h).convertToFormat(QImage::Format_RGB32);
}

void TBitmapImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, shown_);
}

void TBitmapImage::resizeEvent(QResizeEvent*) { Crop(); }

}  // namespace pxv
