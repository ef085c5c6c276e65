#pragma once
// TForm17 "ヒストグラム": the distribution of one channel or derived value of the
// working picture as a bar chart, and its most frequent value.
#include <functional>

#include "forms/pixvane_form.h"
#include "platform/bitmap.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace pxv {

class TForm17 : public TPxForm {
  Q_OBJECT
 public:
  // The histogram routine over the working picture in a mode, drawing into
  // the chart; the most frequent value.
  using TCount = std::function<int(int mode, TBitmap& chart)>;
  explicit TForm17(TCount count);

  // "ヒストグラム": mode 0, a 255 × 300 chart of the working picture, the label;
  // shown modally.
  void ShowHistogram();
  // Another mode chosen: the chart and label of the working picture again.
  void ComboBox1Change();
  const TBitmap& Chart() const { return chart_; }

  QComboBox* ComboBox1 = nullptr;
  QPushButton* SpeedButton1 = nullptr;  // "閉じる"
  QLabel* Image1 = nullptr;             // the chart
  QLabel* Label1 = nullptr;             // the most frequent value

 private:
  void Compute(int mode);

  TCount count_;
  TBitmap chart_;
};

}  // namespace pxv
