#include "app/picture_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <exception>

#include "app/view_frame.h"
#include "forms/error_handler.h"
#include "platform/stretch.h"

namespace pxv {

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
    emit view_.MouseDown(event->button(), event->position().toPoint());
  }
  void mouseMoveEvent(QMouseEvent* event) override { emit view_.MouseMove(event->position().toPoint()); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton && leftPressed_) {
      leftPressed_ = false;
      if (rect().contains(at)) emit view_.Click();
    }
    emit view_.MouseUp(event->button(), at);
  }
  // The press of a double click has come as a press already.
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) emit view_.DblClick();
  }

 private:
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

void TPictureView::RedrawView() {
  fitted_.Clear();
  const TViewContent content = content_();
  if (content.Closing || content.Picture == nullptr) return;
  rubberBand_.reset();
  paintFailed_ = false;
  if (const auto size = PaintBoxSize(content)) paintBox_->resize(*size);
  paintBox_->update();
}

void TPictureView::RedrawViewArea(const TRect& area) {
  const TViewContent content = content_();
  if (content.Closing || content.Picture == nullptr) return;
  const auto size = PaintBoxSize(content);
  if (paintFailed_ || (size && *size != paintBox_->size())) {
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
  paintBox_->update(QRect(changed->Left, changed->Top, changed->Width(), changed->Height()));
}

// The fitted view maps through the averaging stretch's own rule, so a tool
// works on the picture pixel the view shows under the mouse.
TPoint TPictureView::ToPicture(QPoint view) const {
  const TViewContent content = content_();
  const QSize box = paintBox_->size();
  if (!content.Stretch || content.Picture == nullptr || box.isEmpty()) return {view.x(), view.y()};
  return {HalftoneSourcePixel(view.x(), box.width(), content.Picture->Width()),
          HalftoneSourcePixel(view.y(), box.height(), content.Picture->Height())};
}

TRect TPictureView::ToView(const TRect& picture) const {
  const TViewContent content = content_();
  const QSize box = paintBox_->size();
  if (!content.Stretch || content.Picture == nullptr || content.Picture->Empty()) return picture;
  const int w = content.Picture->Width(), h = content.Picture->Height();
  return Rect(HalftoneDestEdge(picture.Left, w, box.width()), HalftoneDestEdge(picture.Top, h, box.height()),
              HalftoneDestEdge(picture.Right, w, box.width()), HalftoneDestEdge(picture.Bottom, h, box.height()));
}

std::optional<QSize> TPictureView::PaintBoxSize(const TViewContent& content) const {
  const TBitmap& picture = *content.Picture;
  if (!content.Stretch) return QSize(picture.Width(), picture.Height());
  // An empty picture is not fitted: the paint box keeps its size.
  if (picture.Empty()) return std::nullopt;
  const TViewSize fitted = FittedSize(picture.Width(), picture.Height(), width(), height());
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
  // The picture changed by a command that does not redraw: the paint box
  // takes its new size after this paint.
  const auto size = PaintBoxSize(content);
  if (size && *size != paintBox_->size())
    QMetaObject::invokeMethod(this, &TPictureView::RedrawView, Qt::QueuedConnection);
  try {
    if (content.Stretch) {
      if (!size) return;  // an empty picture
      TBitmap& fitted = fitted_.Fitted(picture, {size->width(), size->height()}, content.GridWidth,
                                       content.GridHeight);
      painter.drawImage(0, 0, fitted.ImageView());
    } else {
      const int left = horizontalScrollBar()->value();
      const int top = verticalScrollBar()->value();
      TBitmap part = VisiblePart(picture, left, top, width(), height());
      DrawGrid(part, content.GridWidth, content.GridHeight);
      painter.drawImage(left, top, part.ImageView());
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
  if (content.Selection) DrawOutline(painter, ToView(*content.Selection));
  if (rubberBand_) DrawOutline(painter, ToView(*rubberBand_));
}

}  // namespace pxv
