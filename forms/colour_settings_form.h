#pragma once
// TForm4: the colour settings of the colour filters.
#include "forms/pixvane_form.h"

namespace pxv {

class TForm4 : public TPxForm {
  Q_OBJECT
 public:
  TForm4() : TPxForm(QStringLiteral("色の設定"), 349, 391) {}
};

}  // namespace pxv
