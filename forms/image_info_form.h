#pragma once
// TForm9: the image information window: the name of the file last chosen in
// the explorer, the size and colour depth of the working picture, and a line
// about the file's format.
#include <QString>

#include "forms/pixvane_form.h"

class QLabel;

namespace pxv {

class TForm9 : public TPxForm {
  Q_OBJECT
 public:
  TForm9();

  // The four values, as "画像情報" sets them.
  void SetValues(const QString& name, const QString& size, const QString& depth, const QString& format);

 private:
  QLabel* NameLabel;
  QLabel* SizeLabel;
  QLabel* DepthLabel;
  QLabel* FormatLabel;
};

}  // namespace pxv
