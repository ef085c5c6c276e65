#pragma once
// TForm13: the custom 3 × 3 filter dialog.
#include "forms/pixvane_form.h"

namespace pxv {

class TForm13 : public TPxForm {
  Q_OBJECT
 public:
  TForm13() : TPxForm(QStringLiteral("カスタムフィルタ"), 386, 171) {}
};

}  // namespace pxv
