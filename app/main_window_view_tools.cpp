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

void TForm1::ChooseTool(TTool tool) {
  document_.SetTool(tool);
  document_.SetPendingColourCode(std::nullopt);
  view_->PaintBox()->update();
}

void TForm1::SetDrawingColour(TColor colour) {
  document_.SetDrawingColour(colour);
  Forms().DrawingPalette->ShowDrawingColour();
}

void TForm1::ConnectViewTools() {
  connect(view_, &TPictureView::MouseDown, this, [this](Qt::MouseButton button, QPoint at) {
    RunCommand([&] { PaintBox1MouseDown(button, at); });
  });
  // Moves and releases that end nothing are not commands: they are not
  // refused (with a beep) while a loop is busy.
  connect(view_, &TPictureView::MouseMove, this, [this](QPoint at) {
    if (document_.Selection().Dragging) RunCommand([&] { PaintBox1MouseMove(at); });
  });
  connect(view_, &TPictureView::MouseUp, this, [this](Qt::MouseButton button, QPoint at) {
    if (document_.Selection().Dragging || textWriteAfterRelease_) RunCommand([&] { PaintBox1MouseUp(button, at); });
  });
  connect(view_, &TPictureView::Click, this, [this] { RunCommand([this] { PaintBox1Click(); }); });
  connect(view_, &TPictureView::DblClick, this, [this] { RunCommand([this] { PaintBox1DblClick(); }); });
}

void TForm1::PaintBox1MouseDown(Qt::MouseButton Button, QPoint at) {
  const TPoint p = view_->ToPicture(at);
  if (Button == Qt::RightButton) {
    // The colour pick; a press beside the picture picks nothing.
    if (p.X >= 0 && p.Y >= 0 && p.X < picture_.Width() && p.Y < picture_.Height())
      SetDrawingColour(picture_.GetPixel(p.X, p.Y));
    return;
  }
  if (RunPendingColourFilter(p.X, p.Y)) return;
  switch (document_.ActiveTool()) {
    case TTool::RangeSelection:
      document_.Selection().X1 = p.X;
      document_.Selection().Y1 = p.Y;
      document_.Selection().Dragging = true;
      document_.Selection().SelectionDone = false;
      break;
    case TTool::Pen:
      // One snapshot per stroke, so that "戻す" takes back the last stroke.
      document_.TakeUndoSnapshot();
      document_.Selection().Dragging = true;
      picture_.Canvas().MoveTo(p.X, p.Y);
      break;
    case TTool::BlurBrush:
      document_.TakeUndoSnapshot();
      document_.Selection().Dragging = true;
      BlurBrush(picture_, p.X, p.Y, document_.PenWidth());  // shown with the first move
      break;
    case TTool::TextPlacement:
      Forms().FontWriter->PlaceAt(p.X, p.Y);
      break;
    default:
      break;
  }
}

void TForm1::PaintBox1MouseMove(QPoint at) {
  if (!document_.Selection().Dragging) return;
  const TPoint p = view_->ToPicture(at);
  if (document_.ActiveTool() == TTool::RangeSelection)
    // The picture has not changed: the rubber band replaces the last one.
    view_->ShowRubberBand(Rect(document_.Selection().X1, document_.Selection().Y1, p.X, p.Y));
  else
    ContinueStroke(p);
}

void TForm1::PaintBox1MouseUp(Qt::MouseButton Button, QPoint at) {
  if (Button == Qt::RightButton) return;
  if (textWriteAfterRelease_) {
    textWriteAfterRelease_ = false;
    QTimer::singleShot(0, this, [this] { RunCommand([this] { WriteTextAtToolPosition(); }); });
  }
  if (!document_.Selection().Dragging) return;
  const TPoint p = view_->ToPicture(at);
  if (document_.ActiveTool() == TTool::RangeSelection) {
    document_.Selection().X2 = p.X;
    document_.Selection().Y2 = p.Y;
    document_.Selection().SelectionDone = true;
    view_->PaintBox()->update();
  } else {
    ContinueStroke(p);
  }
  document_.Selection().Dragging = false;
}

// Comes before the release: in range selection the release completes the
// selection again; in every other mode a click discards it.
void TForm1::PaintBox1Click() { document_.Selection().SelectionDone = false; }

void TForm1::PaintBox1DblClick() {
  if (document_.ActiveTool() == TTool::TextPlacement) textWriteAfterRelease_ = true;
}

void TForm1::ContinueStroke(TPoint to) {
  if (document_.ActiveTool() == TTool::Pen) PenLineTo(to);
  if (document_.ActiveTool() == TTool::BlurBrush) BlurDab(to);
}

void TForm1::PenLineTo(TPoint to) {
  TCanvas& canvas = picture_.Canvas();
  canvas.Pen.Width = document_.PenWidth();
  canvas.Pen.Color = document_.DrawingColour();
  const TPoint from = canvas.PenPos();
  canvas.LineTo(to.X, to.Y);
  // The stroke's bounds, widened by the round ends of a wide pen.
  const int reach = document_.PenWidth() / 2 + 2;
  view_->RedrawViewArea(Rect(std::min(from.X, to.X) - reach, std::min(from.Y, to.Y) - reach,
                             std::max(from.X, to.X) + reach + 1, std::max(from.Y, to.Y) + reach + 1));
}

void TForm1::BlurDab(TPoint at) {
  if (BlurBrush(picture_, at.X, at.Y, document_.PenWidth())) view_->RedrawViewArea(Rect(at.X, at.Y, at.X + 1, at.Y + 1));
}

// The undo snapshot of the text written, and the time; no status texts of
// the runner.
void TForm1::WriteTextAtToolPosition() {
  TForm14& dialog = *Forms().FontWriter;
  if (!dialog.Execute()) return;
  const TFontWriting writing = dialog.Writing();
  document_.TakeUndoSnapshot();
  picture_.Canvas().Font = writing.Font;
  const auto start = std::chrono::steady_clock::now();
  WriteAntialiasedText(picture_, writing);
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  SetStatusText(3, QString::number(elapsed) + QStringLiteral("ms"));
  RedrawView();
}

}  // namespace pxv
