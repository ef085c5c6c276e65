#pragma once
// TForm14: the anti-aliased font writer dialog.
#include "forms/pixvane_form.h"

namespace pxv {

class TForm14 : public TPxForm {
  Q_OBJECT
 public:
  TForm14() : TPxForm(QStringLiteral("アンチエイリアスフォントライター"), 485, 139) {}
};

}  // namespace pxv
