#pragma once
// TForm7: the palette controller: the colour table of a palette picture, edited entry by entry.
#include "forms/pixvane_form.h"

namespace pxv {

class TForm7 : public TPxForm {
  Q_OBJECT
 public:
  TForm7() : TPxForm(QStringLiteral("パレットコントローラー"), 336, 300) {}
};

}  // namespace pxv
