#pragma once
// TForm6: the AVI creation dialog.
#include "forms/pixvane_form.h"

namespace pxv {

class TForm6 : public TPxForm {
  Q_OBJECT
 public:
  TForm6() : TPxForm(QStringLiteral("ＡＶＩの作成"), 420, 360) {}
};

}  // namespace pxv
