#pragma once
// TForm12: the filter strength dialog.
#include "forms/pixvane_form.h"

namespace pxv {

class TForm12 : public TPxForm {
  Q_OBJECT
 public:
  TForm12() : TPxForm(QStringLiteral("パワーチェンジャー"), 300, 120) {}
};

}  // namespace pxv
