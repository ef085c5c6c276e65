#pragma once
// "進行状況": the progress of compressing a finished movie, with "中断".
#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace pxv {

class TAviProgressForm : public QDialog {
  Q_OBJECT
 public:
  explicit TAviProgressForm(QWidget* parent);

  // Sets the bar, repaints and lets pending messages run, so "中断" can be pressed.
  void SetPercent(int percent);

  QLabel* Label1 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QPushButton* Abort1 = nullptr;  // "中断"
};

}  // namespace pxv
