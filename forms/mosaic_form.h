#pragma once
// TForm3: the mosaic size dialog.
#include "forms/pixvane_form.h"

namespace pxv {

class TForm3 : public TPxForm {
  Q_OBJECT
 public:
  TForm3() : TPxForm(QStringLiteral("モザイクサイズ設定"), 289, 274) {}
};

}  // namespace pxv
