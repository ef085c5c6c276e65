#pragma once
// TForm16: the drawing palette, a small tool window that stays on top and is
// visible from the start. It sets the main window's tool mode and pen width.
#include "forms/pixvane_form.h"

namespace pxv {

class TForm16 : public TPxForm {
  Q_OBJECT
 public:
  TForm16()
      : TPxForm(QStringLiteral("パレット"), 68, 289,
                Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {}
};

}  // namespace pxv
