#pragma once
// TForm16: the drawing palette, a small tool window that stays on top and is
// visible from the start. It sets the main window's tool mode and pen width.
#include "forms/pixvane_form.h"
#include "platform/colour_types.h"

namespace pxv {

class TForm16 : public TPxForm {
  Q_OBJECT
 public:
  TForm16()
      : TPxForm(QStringLiteral("パレット"), 68, 289,
                Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {}

  // The colour the view's pen and the palette controller's swatches draw with.
  TColor DrawingColour() const { return drawingColour_; }
  void SetDrawingColour(TColor colour) { drawingColour_ = ColorToRGB(colour); }

 private:
  TColor drawingColour_ = clBlack;
};

}  // namespace pxv
