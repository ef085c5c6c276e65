#pragma once
// TForm9: the image information window.
#include "forms/pixvane_form.h"

namespace pxv {

class TForm9 : public TPxForm {
  Q_OBJECT
 public:
  TForm9() : TPxForm(QStringLiteral("画像情報"), 226, 287) {}
};

}  // namespace pxv
