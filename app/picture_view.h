#pragma once
// The picture view of the main window: a scroll box holding a paint box at its
// top-left corner. RedrawView sizes the paint box; every paint draws the
// working picture at actual size (only the visible part) or fitted to the
// window, with the grid and the outline of a completed selection.
#include <QScrollArea>
#include <functional>
#include <optional>

#include "app/fitted_view.h"
#include "platform/bitmap.h"
#include "platform/geometry.h"

namespace pxv {

// What the view draws, asked for at every paint.
struct TViewContent {
  const TBitmap* Picture = nullptr;
  bool Closing = false;  // the windows are being torn down: draw nothing
  bool Stretch = false;  // fit the picture into the window
  int GridWidth = 0;     // 0: no grid
  int GridHeight = 0;
  std::optional<TRect> Selection;  // outline drawn over the picture
};

class TPictureView : public QScrollArea {
  Q_OBJECT
 public:
  TPictureView(std::function<TViewContent()> content, QWidget* parent);

  // Sizes the paint box for the current content and repaints it; the
  // picture is taken as changed as a whole.
  void RedrawView();
  // The same after a change of the picture inside area (picture coordinates)
  // only: the fitted view re-averages just that part.
  void RedrawViewArea(const TRect& area);
  // The widget the picture is painted on. View coordinates are its device
  // pixels: at actual size one picture pixel is one device pixel whatever
  // the display's scale, and the mouse signals report device pixels too.
  QWidget* PaintBox() const;
  // Device pixels per window unit (2 at a display scale of 200 %).
  double DeviceRatio() const;
  // A rubber band outline over the picture until the next RedrawView, in
  // picture coordinates.
  void ShowRubberBand(const TRect& rect);

  // View coordinates to picture coordinates and back: the same at actual
  // size; in the fitted view the picture pixel a view pixel shows
  // (HalftoneSourcePixel), and for a rectangle the view pixels that show its
  // pixels (HalftoneDestEdge). Points beyond the paint box map beyond the
  // picture.
  TPoint ToPicture(QPoint view) const;
  TRect ToView(const TRect& picture) const;

 signals:
  // The mouse on the paint box, in view coordinates, in the order of the
  // window system the tools were written for: a left release inside the
  // paint box is a Click, then a MouseUp.
  void MouseDown(Qt::MouseButton button, QPoint at);
  void MouseMove(QPoint at);
  void MouseUp(Qt::MouseButton button, QPoint at);
  void Click();
  void DblClick();

 private:
  class TPaintBox;
  void Paint(QPainter& painter);
  // The size the content is shown at, in device pixels; none when the paint
  // box keeps its size.
  std::optional<QSize> ShownSize(const TViewContent& content) const;

  std::function<TViewContent()> content_;
  TPaintBox* paintBox_;
  std::optional<TRect> rubberBand_;
  TFittedView fitted_;
  bool paintFailed_ = false;
};

}  // namespace pxv
