#pragma once
// TForm15: the file explorer: drive, directory and picture list of the program.
#include "forms/pixvane_form.h"

namespace pxv {

class TForm15 : public TPxForm {
  Q_OBJECT
 public:
  TForm15() : TPxForm(QStringLiteral("ファイルエクスプローラー"), 203, 453) {}
};

}  // namespace pxv
