#pragma once
// TForm17: the histogram window.
#include "forms/pixvane_form.h"

namespace pxv {

class TForm17 : public TPxForm {
  Q_OBJECT
 public:
  TForm17() : TPxForm(QStringLiteral("ヒストグラム"), 273, 355) {}
};

}  // namespace pxv
