#pragma once
// TForm13 "カスタムフィルタ": the custom 3 × 3 filter's kernel, strength, fixed
// colour and the check box that chooses it. The filter runs when it closes.
#include "filters/custom_filter.h"
#include "forms/pixvane_form.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;
class QTableWidget;

namespace pxv {

class TColorBar;

class TForm13 : public TPxForm {
  Q_OBJECT
 public:
  TForm13();

  // The grid back to the emboss kernel (done before every showing; the
  // strength, colour and check box keep what the user last set).
  void ResetKernel();
  // The dialog's settings; every cell is parsed first, so a cell that is not
  // a number raises EConvertError before the filter touches anything.
  TCustomFilterOptions Options() const;

  QLabel* Label1 = nullptr;             // "周囲設定"
  QTableWidget* StringGrid1 = nullptr;  // the kernel: row r, column c is K[r][c]
  QLabel* Label2 = nullptr;             // "強度設定"
  QSlider* TrackBar1 = nullptr;         // the strength, 0 to 100
  QLabel* Label3 = nullptr;             // the strength's value
  TColorBar* ColorBar1 = nullptr;       // the fixed colour
  QCheckBox* CheckBox1 = nullptr;       // "色を指定する"
  QPushButton* Button1 = nullptr;       // "閉じる"
};

}  // namespace pxv
