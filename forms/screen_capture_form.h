#pragma once
// TForm10: the screen capture dialog.
#include "forms/pixvane_form.h"

namespace pxv {

class TForm10 : public TPxForm {
  Q_OBJECT
 public:
  TForm10() : TPxForm(QStringLiteral("画面キャプチャー"), 320, 200) {}
};

}  // namespace pxv
