#include "app/picture_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <exception>

#include "app/error_handler.h"
#include "app/view_frame.h"

namespace pxv {

class TPictureView::TPaintBox : public QWidget {
 public:
  explicit TPaintBox(TPictureView& view) : view_(view) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    view_.Paint(painter);
  }

 private:
  TPictureView& view_;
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
  const TViewContent content = content_();
  if (content.Closing || content.Picture == nullptr) return;
  rubberBand_.reset();
  paintFailed_ = false;
  if (const auto size = PaintBoxSize(content)) paintBox_->resize(*size);
  paintBox_->update();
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

// The outline of a rectangle as the Windows Rectangle call draws it with a
// 1-pixel pen and no fill: right and bottom edges exclusive.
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
      // The grid goes into a copy of the whole picture, so that it is scaled
      // with it; without a grid the picture is stretched as it is.
      std::optional<TBitmap> gridded;
      if (content.GridWidth > 0) {
        gridded = picture;
        DrawGrid(*gridded, content.GridWidth, content.GridHeight);
      }
      TBitmap stretched = FitHalftone(gridded ? *gridded : picture, {size->width(), size->height()});
      painter.drawImage(0, 0, stretched.ImageView());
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
  if (content.Selection) DrawOutline(painter, *content.Selection);
  if (rubberBand_) DrawOutline(painter, *rubberBand_);
}

}  // namespace pxv
