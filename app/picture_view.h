#pragma once
// The picture view of the main window: a scroll box holding a paint box at its
// top-left corner. RedrawView sizes the paint box; every paint draws the
// working picture at actual size (only the visible part) or fitted to the
// window, with the grid and the outline of a completed selection.
#include <QScrollArea>
#include <functional>
#include <optional>

#include "platform/bitmap.h"
#include "platform/geometry.h"

namespace pxv {

// The view's range selection, in picture coordinates.
struct TSelection {
  int X1 = 0, Y1 = 0;  // where the drag started
  int X2 = 0, Y2 = 0;  // where it ended
  bool Dragging = false;
  bool SelectionDone = false;
};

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

  // Sizes the paint box for the current content and repaints it.
  void RedrawView();
  // The widget the picture is painted on; its coordinates are view coordinates.
  QWidget* PaintBox() const;
  // A rubber band outline over the picture until the next RedrawView.
  void ShowRubberBand(const TRect& rect);

 private:
  class TPaintBox;
  void Paint(QPainter& painter);
  // The paint box size for the content; none when it keeps its size.
  std::optional<QSize> PaintBoxSize(const TViewContent& content) const;

  std::function<TViewContent()> content_;
  TPaintBox* paintBox_;
  std::optional<TRect> rubberBand_;
  bool paintFailed_ = false;
};

}  // namespace pxv
