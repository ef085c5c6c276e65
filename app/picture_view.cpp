#include "app/picture_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <exception>

#include "app/view_frame.h"
#include "forms/error_handler.h"
#include "platform/stretch.h"

namespace pxv {
namespace {

// View coordinates are device pixels; widgets and the mouse speak window
// units of DeviceRatio() device pixels each.
QPoint DevicePoint(QPointF at, double ratio) {
  return {int(std::floor(at.x() * ratio)), int(std::floor(at.y() * ratio))};
}

QSize LogicalSize(QSize device, double ratio) {
  return {int(std::ceil(device.width() / ratio)), int(std::ceil(device.height() / ratio))};
}

QRect LogicalRect(const TRect& device, double ratio) {
  const int left = int(std::floor(device.Left / ratio)), top = int(std::floor(device.Top / ratio));
  return QRect(left, top, int(std::ceil(device.Right / ratio)) - left, int(std::ceil(device.Bottom / ratio)) - top);
}

}  // namespace

class TPictureView::TPaintBox : public QWidget {
 public:
  explicit TPaintBox(TPictureView& view) : view_(view) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    view_.Paint(painter);
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) leftPressed_ = true;
    emit view_.MouseDown(event->button(), At(*event));
  }
  void mouseMoveEvent(QMouseEvent* event) override { emit view_.MouseMove(At(*event)); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && leftPressed_) {
      leftPressed_ = false;
      if (rect().contains(event->position().toPoint())) emit view_.Click();
    }
    emit view_.MouseUp(event->button(), At(*event));
  }
  // The press of a double click has come as a press already.
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) emit view_.DblClick();
  }

 private:
  QPoint At(const QMouseEvent& event) const { return DevicePoint(event.position(), view_.DeviceRatio()); }

  TPictureView& view_;
  bool leftPressed_ = false;
};

TPictureView::TPictureView(std::function<TViewContent()> content, QWidget* parent)
    : QScrollArea(parent), content_(std::move(content)), paintBox_(new TPaintBox(*this)) {
  setWidgetResizable(false);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  paintBox_->resize(0, 0);
  setWidget(paintBox_);
  // The grid at actual size lies in window coordinates: a scroll moves the
  // picture under it, so the whole view is painted again, not only the strip
  // that scrolled in.
  for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
    connect(bar, &QScrollBar::valueChanged, this, [this] {
      const TViewContent content = content_();
      if (!content.Stretch && content.GridWidth > 0) paintBox_->update();
    });
}

QWidget* TPictureView::PaintBox() const { return paintBox_; }

double TPictureView::DeviceRatio() const { return paintBox_->devicePixelRatioF(); }

void TPictureView::RedrawView() {
  fitted_.Clear();
  const TViewContent content = content_();
  if (content.Closing || content.Picture == nullptr) return;
  rubberBand_.reset();
  paintFailed_ = false;
  if (const auto size = ShownSize(content)) paintBox_->resize(LogicalSize(*size, DeviceRatio()));
  paintBox_->update();
}

void TPictureView::RedrawViewArea(const TRect& area) {
  const TViewContent content = content_();
  if (content.Closing || content.Picture == nullptr) return;
  const auto size = ShownSize(content);
  if (paintFailed_ || (size && LogicalSize(*size, DeviceRatio()) != paintBox_->size())) {
    RedrawView();
    return;
  }
  if (rubberBand_) {
    rubberBand_.reset();
    paintBox_->update();
  }
  std::optional<TRect> changed = OrderedClipped(area, content.Picture->Width(), content.Picture->Height());
  if (content.Stretch) changed = fitted_.Update(*content.Picture, area);
  if (!changed) {
    RedrawView();
    return;
  }
  paintBox_->update(LogicalRect(*changed, DeviceRatio()));
}

// The fitted view maps through the averaging stretch's own rule, so a tool
// works on the picture pixel the view shows under the mouse.
TPoint TPictureView::ToPicture(QPoint view) const {
  const TViewContent content = content_();
  if (!content.Stretch || content.Picture == nullptr) return {view.x(), view.y()};
  const QSize box = ShownSize(content).value_or(QSize());
  if (box.isEmpty()) return {view.x(), view.y()};
  return {HalftoneSourcePixel(view.x(), box.width(), content.Picture->Width()),
          HalftoneSourcePixel(view.y(), box.height(), content.Picture->Height())};
}

TRect TPictureView::ToView(const TRect& picture) const {
  const TViewContent content = content_();
  if (!content.Stretch || content.Picture == nullptr || content.Picture->Empty()) return picture;
  const QSize box = ShownSize(content).value_or(QSize());
  const int w = content.Picture->Width(), h = content.Picture->Height();
  return Rect(HalftoneDestEdge(picture.Left, w, box.width()), HalftoneDestEdge(picture.Top, h, box.height()),
              HalftoneDestEdge(picture.Right, w, box.width()), HalftoneDestEdge(picture.Bottom, h, box.height()));
}

std::optional<QSize> TPictureView::ShownSize(const TViewContent& content) const {
  const TBitmap& picture = *content.Picture;
  if (!content.Stretch) return QSize(picture.Width(), picture.Height());
  // An empty picture is not fitted: the paint box keeps its size.
  if (picture.Empty()) return std::nullopt;
  const TViewSize fitted = FittedSize(picture.Width(), picture.Height(), width(), height(), DeviceRatio());
  return QSize(std::max(0, fitted.Width), std::max(0, fitted.Height));
}

void TPictureView::ShowRubberBand(const TRect& rect) {
  rubberBand_ = rect;
  paintBox_->update();
}

namespace {

// The outline of a rectangle drawn with a 1-pixel pen and no fill: right and
// bottom edges exclusive, as everywhere in the program's rectangles.
void DrawOutline(QPainter& painter, const TRect& r) {
  const int left = std::min(r.Left, r.Right), right = std::max(r.Left, r.Right);
  const int top = std::min(r.Top, r.Bottom), bottom = std::max(r.Top, r.Bottom);
  if (right <= left || bottom <= top) return;
  painter.setPen(QPen(Qt::white, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
}

}  // namespace

void TPictureView::Paint(QPainter& painter) {
  const TViewContent content = content_();
  if (content.Closing || content.Picture == nullptr || paintFailed_) return;
  const TBitmap& picture = *content.Picture;
  const double ratio = DeviceRatio();
  // The picture changed by a command that does not redraw: the paint box
  // takes its new size after this paint.
  const auto size = ShownSize(content);
  if (size && LogicalSize(*size, ratio) != paintBox_->size())
    QMetaObject::invokeMethod(this, &TPictureView::RedrawView, Qt::QueuedConnection);
  // The paint box may be part of a window unit larger than the picture shown.
  if (size) painter.setClipRect(QRectF(0, 0, size->width() / ratio, size->height() / ratio));
  // Pictures are drawn one pixel per device pixel: an image of this ratio
  // covers its size in device pixels.
  const auto drawAt = [&](int left, int top, TBitmap& bitmap) {
    QImage image = bitmap.ImageView();
    image.setDevicePixelRatio(ratio);
    painter.drawImage(QPointF(left / ratio, top / ratio), image);
  };
  try {
    if (content.Stretch) {
      if (!size) return;  // an empty picture
      drawAt(0, 0, fitted_.Fitted(picture, {size->width(), size->height()}, content.GridWidth, content.GridHeight));
    } else {
      const int left = int(std::lround(horizontalScrollBar()->value() * ratio));
      const int top = int(std::lround(verticalScrollBar()->value() * ratio));
      TBitmap part = VisiblePart(picture, left, top, int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
      DrawGrid(part, content.GridWidth, content.GridHeight);
      drawAt(left, top, part);
    }
  } catch (const std::exception& error) {
    // A failure here would repeat at every paint: report it once, after the
    // paint, and draw nothing until the next RedrawView.
    paintFailed_ = true;
    QTimer::singleShot(0, this, [message = std::string(error.what())] {
      ShowException(std::runtime_error(message));
    });
    return;
  }
  // The outlines in view coordinates, one device pixel wide.
  painter.scale(1 / ratio, 1 / ratio);
  if (content.Selection) DrawOutline(painter, ToView(*content.Selection));
  if (rubberBand_) DrawOutline(painter, ToView(*rubberBand_));
}

}  // namespace pxv
