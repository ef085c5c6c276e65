#pragma once
// TForm14: the anti-aliased font writer dialog. The view's text tool sets its
// drawing position and, on a double click, shows it; "書き込む" closes it to
// write, its close box closes it without writing.
#include "forms/pixvane_form.h"

class QPushButton;

namespace pxv {

class TSpinEdit;

class TForm14 : public TPxForm {
  Q_OBJECT
 public:
  TForm14();

  // The drawing position ("描写位置"), x and y, each 0 to 32768.
  TSpinEdit* SpinEdit2 = nullptr;
  TSpinEdit* SpinEdit3 = nullptr;
  // "書き込む": closes the dialog with the answer to write.
  QPushButton* WriteButton = nullptr;
};

}  // namespace pxv
