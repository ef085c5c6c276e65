#pragma once
// TPictureDocument: what the program edits, apart from the windows that show
// it: the working picture and its undo picture, the range selection, the
// view's tool with the pen's width and colour, and the colour filter waiting
// for a press on the view. It knows no widgets; the main window owns the one
// document of the run and the windows reach it through narrow interfaces.
#include <optional>

#include "filters/filter_table.h"
#include "platform/bitmap.h"
#include "platform/colour_types.h"
#include "platform/geometry.h"

namespace pxv {

// The view's tools, numbered as the drawing palette's buttons are tagged.
enum class TTool { None = 0, RangeSelection = 1, Pen = 2, BlurBrush = 3, TextPlacement = 4 };

// The view's range selection, in picture coordinates (the fitted view's mouse
// positions are mapped to the picture before they are stored).
struct TSelection {
  int X1 = 0, Y1 = 0;  // where the drag started
  int X2 = 0, Y2 = 0;  // where it ended
  bool Dragging = false;
  bool SelectionDone = false;
};

class TPictureDocument {
 public:
  TBitmap& Picture() { return picture_; }
  const TBitmap& Picture() const { return picture_; }
  const TBitmap& UndoPicture() const { return undoPicture_; }

  // The one undo snapshot: the picture about to change (the working picture,
  // or the one a filter runner is handed) becomes the undo picture, whose
  // memory is reused when the size matches. While a preview runs nothing is
  // kept: the preview changes a copy, never the picture.
  void TakeUndoSnapshot() { TakeUndoSnapshotOf(picture_); }
  void TakeUndoSnapshotOf(const TBitmap& before);
  // The snapshot of a picture that is brought to `format` before it changes.
  // One that must be converted anyway is converted into a new picture and
  // itself moved into the undo picture: the snapshot then costs no copy.
  void TakeUndoSnapshotIn(TBitmap& picture, TPixelFormat format);
  // The undo picture back as the working picture; it is kept, so undoing
  // twice gives the same picture. False (nothing changes) while there is
  // nothing to go back to.
  bool Undo();

  TSelection& Selection() { return selection_; }
  const TSelection& Selection() const { return selection_; }
  // The completed range selection as the commands use it: corners ordered and
  // clipped to the working picture. None unless the tool is range selection
  // and a selection has been completed; empty after a plain click or a drag
  // wholly outside the picture.
  std::optional<TRect> SelectedArea() const;
  // The outline the view draws: the completed selection as it was dragged.
  std::optional<TRect> SelectionOutline() const;

  // The tool chosen on the drawing palette.
  TTool Tool() const { return tool_; }
  void SetTool(TTool tool) { tool_ = tool; }
  // The tool the view's mouse really works with: the chosen one, but none
  // while a colour filter's code is pending, until a tool is chosen again.
  TTool ActiveTool() const { return pendingColourCode_ ? TTool::None : tool_; }

  // The colour filter waiting for a press on the view, if any; kept apart
  // from the tool so the palette always shows the tool really active.
  std::optional<TFilterCode> PendingColourCode() const { return pendingColourCode_; }
  void SetPendingColourCode(std::optional<TFilterCode> code) { pendingColourCode_ = code; }

  int PenWidth() const { return penWidth_; }
  void SetPenWidth(int width) { penWidth_ = width; }
  // The colour of the pen and of the palette controller's swatches.
  TColor DrawingColour() const { return drawingColour_; }
  void SetDrawingColour(TColor colour) { drawingColour_ = ColorToRGB(colour); }

  // While the colour dialog previews, no undo snapshot is taken.
  bool PreviewActive() const { return previewActive_; }

 private:
  friend class TPreviewScope;

  TBitmap picture_;
  TBitmap undoPicture_;
  TSelection selection_;
  TTool tool_ = TTool::None;
  std::optional<TFilterCode> pendingColourCode_;
  int penWidth_ = 1;
  TColor drawingColour_ = clBlack;
  bool previewActive_ = false;
};

// Holds the preview flag set for as long as it lives, also when the preview
// throws: a flag left set would silently stop every later undo snapshot.
class TPreviewScope {
 public:
  explicit TPreviewScope(TPictureDocument& document) : document_(document) { document_.previewActive_ = true; }
  ~TPreviewScope() { document_.previewActive_ = false; }
  TPreviewScope(const TPreviewScope&) = delete;
  TPreviewScope& operator=(const TPreviewScope&) = delete;

 private:
  TPictureDocument& document_;
};

}  // namespace pxv
