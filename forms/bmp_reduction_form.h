#pragma once
// TForm2: the BMP colour-reduction settings, asked before a BMP is written.
#include "forms/pixvane_form.h"

namespace pxv {

class TForm2 : public TPxForm {
  Q_OBJECT
 public:
  TForm2() : TPxForm(QStringLiteral("ＢＭＰの減色設定"), 298, 164) {}
};

}  // namespace pxv
