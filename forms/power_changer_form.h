#pragma once
// TForm12 "パワーチェンジャー": the filter strength dialog. The caller sets the
// maximum and the position, shows it modally and reads the position.
#include "forms/pixvane_form.h"

class QLabel;
class QPushButton;
class QSlider;

namespace pxv {

class TForm12 : public TPxForm {
  Q_OBJECT
 public:
  TForm12();

  // Maximum, then position, then the label; shown modally; the position when
  // it has closed.
  int AskStrength(int maximum, int position);
  // "Now- " + position + "   ／MAX- " + maximum.
  void RefreshLabel();

  QLabel* Label1 = nullptr;  // the heading
  QSlider* TrackBar1 = nullptr;
  QLabel* Label2 = nullptr;  // the value
  QPushButton* Button1 = nullptr;  // "閉じる"
};

}  // namespace pxv
