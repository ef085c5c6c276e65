#pragma once
// TBitmapImage: a control that holds a picture and shows it at actual size from
// its top-left corner, clipped to the control, as an auto-sized image inside a
// panel does. Only the visible part is kept for painting, so a large picture
// costs one crop per change, not per paint.
#include <QImage>
#include <QWidget>

#include "platform/bitmap.h"

namespace pxv {

class TBitmapImage : public QWidget {
  Q_OBJECT
 public:
  explicit TBitmapImage(QWidget* parent = nullptr);

  const TBitmap& Picture() const { return picture_; }
  void SetPicture(TBitmap picture);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Crop();

  TBitmap picture_;
  QImage shown_;  // the visible part of the picture
};

}  // namespace pxv
