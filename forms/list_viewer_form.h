#pragma once
// TForm5: the list viewer: thumbnails of the pictures of the current directory.
#include "forms/pixvane_form.h"

namespace pxv {

class TForm5 : public TPxForm {
  Q_OBJECT
 public:
  TForm5() : TPxForm(QStringLiteral("リストビューワー"), 529, 466) {}
};

}  // namespace pxv
