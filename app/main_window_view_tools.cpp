// The view's mouse tools: range selection, pen, blur brush, text placement
// and the right-button colour pick. The mouse arrives in view coordinates and
// is mapped to the picture first, so the tools work on the fitted view too.
#include <QSpinBox>
#include <QTimer>
#include <algorithm>
#include <chrono>

#include "app/main_window.h"
#include "filters/blur_brush.h"
#include "filters/font_writer.h"
#include "forms/drawing_palette_form.h"
#include "forms/error_handler.h"
#include "forms/font_writer_form.h"
#include "forms/form_registry.h"
#include "platform/canvas.h"

namespace pxv {

std::optional<TRect> TForm1::SelectedArea() const {
  if (ActiveTool() != 1 || !Selection.SelectionDone) return std::nullopt;
  return OrderedClipped(Rect(Selection.X1, Selection.Y1, Selection.X2, Selection.Y2), picture_.Width(),
                        picture_.Height());
}

void TForm1::ConnectViewTools() {
  connect(view_, &TPictureView::MouseDown, this, [this](Qt::MouseButton button, QPoint at) {
    RunCommand([&] { PaintBox1MouseDown(button, at); });
  });
  // Moves and releases that end nothing are not commands: they are not
  // refused (with a beep) while a loop is busy.
  connect(view_, &TPictureView::MouseMove, this, [this](QPoint at) {
    if (Selection.Dragging) RunCommand([&] { PaintBox1MouseMove(at); });
  });
  connect(view_, &TPictureView::MouseUp, this, [this](Qt::MouseButton button, QPoint at) {
    if (Selection.Dragging || textWriteAfterRelease_) RunCommand([&] { PaintBox1MouseUp(button, at); });
  });
  connect(view_, &TPictureView::Click, this, [this] { RunCommand([this] { PaintBox1Click(); }); });
  connect(view_, &TPictureView::DblClick, this, [this] { RunCommand([this] { PaintBox1DblClick(); }); });
}

void TForm1::PaintBox1MouseDown(Qt::MouseButton Button, QPoint at) {
  const TPoint p = view_->ToPicture(at);
  if (Button == Qt::RightButton) {
    // The colour pick; a press beside the picture picks nothing.
    if (p.X >= 0 && p.Y >= 0 && p.X < picture_.Width() && p.Y < picture_.Height())
      Forms().Form16->SetDrawingColour(picture_.GetPixel(p.X, p.Y));
    return;
  }
  if (RunPendingColourFilter(p.X, p.Y)) return;
  switch (ActiveTool()) {
    case 1:
      Selection.X1 = p.X;
      Selection.Y1 = p.Y;
      Selection.Dragging = true;
      Selection.SelectionDone = false;
      break;
    case 2:
      Selection.Dragging = true;
      picture_.Canvas().MoveTo(p.X, p.Y);
      break;
    case 3:
      Selection.Dragging = true;
      BlurBrush(picture_, p.X, p.Y, PenWidth);  // shown with the first move
      break;
    case 4:
      Forms().Form14->SpinEdit2->setValue(p.X);
      Forms().Form14->SpinEdit3->setValue(p.Y);
      break;
    default:
      break;
  }
}

void TForm1::PaintBox1MouseMove(QPoint at) {
  if (!Selection.Dragging) return;
  const TPoint p = view_->ToPicture(at);
  if (ActiveTool() == 1)
    // The picture has not changed: the rubber band replaces the last one.
    view_->ShowRubberBand(Rect(Selection.X1, Selection.Y1, p.X, p.Y));
  else
    ContinueStroke(p);
}

void TForm1::PaintBox1MouseUp(Qt::MouseButton Button, QPoint at) {
  if (Button == Qt::RightButton) return;
  if (textWriteAfterRelease_) {
    textWriteAfterRelease_ = false;
    QTimer::singleShot(0, this, [this] { RunCommand([this] { WriteTextAtToolPosition(); }); });
  }
  if (!Selection.Dragging) return;
  const TPoint p = view_->ToPicture(at);
  if (ActiveTool() == 1) {
    Selection.X2 = p.X;
    Selection.Y2 = p.Y;
    Selection.SelectionDone = true;
    view_->PaintBox()->update();
  } else {
    ContinueStroke(p);
  }
  Selection.Dragging = false;
}

// Comes before the release: in range selection the release completes the
// selection again; in every other mode a click discards it.
void TForm1::PaintBox1Click() { Selection.SelectionDone = false; }

void TForm1::PaintBox1DblClick() {
  if (ActiveTool() == 4) textWriteAfterRelease_ = true;
}

void TForm1::ContinueStroke(TPoint to) {
  if (ActiveTool() == 2) PenLineTo(to);
  if (ActiveTool() == 3) BlurDab(to);
}

void TForm1::PenLineTo(TPoint to) {
  TCanvas& canvas = picture_.Canvas();
  canvas.Pen.Width = PenWidth;
  canvas.Pen.Color = Forms().Form16->DrawingColour();
  const TPoint from = canvas.PenPos();
  canvas.LineTo(to.X, to.Y);
  // The stroke's bounds, widened by the round ends of a wide pen.
  const int reach = PenWidth / 2 + 2;
  view_->RedrawViewArea(Rect(std::min(from.X, to.X) - reach, std::min(from.Y, to.Y) - reach,
                             std::max(from.X, to.X) + reach + 1, std::max(from.Y, to.Y) + reach + 1));
}

void TForm1::BlurDab(TPoint at) {
  if (BlurBrush(picture_, at.X, at.Y, PenWidth)) view_->RedrawViewArea(Rect(at.X, at.Y, at.X + 1, at.Y + 1));
}

// No undo copy and no status texts of the runner, but the time.
void TForm1::WriteTextAtToolPosition() {
  TForm14& dialog = *Forms().Form14;
  if (!dialog.Execute()) return;
  const TFontWriting writing = dialog.Writing();
  picture_.Canvas().Font = writing.Font;
  const auto start = std::chrono::steady_clock::now();
  WriteAntialiasedText(picture_, writing);
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  SetStatusText(3, QString::number(elapsed) + QStringLiteral("ms"));
  RedrawView();
}

}  // namespace pxv
