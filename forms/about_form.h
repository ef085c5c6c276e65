#pragma once
// TForm8: the about box, shown modally by "ソフトウェア情報". Its artwork is
// also the first working picture of the main window.
#include "forms/pixvane_form.h"
#include "platform/bitmap.h"

namespace pxv {

class TForm8 : public TPxForm {
  Q_OBJECT
 public:
  TForm8();

  const TBitmap& Artwork() const { return artwork_; }

 private:
  TBitmap artwork_;
};

}  // namespace pxv
