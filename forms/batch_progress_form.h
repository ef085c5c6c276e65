#pragma once
// The progress window of the batch conversion: "i / n", the file being
// converted, and "中断", which ends the run before the next file. It is modal to
// the main window alone and its button is connected directly, not through
// RunCommand, which refuses everything else while the run holds the busy guard.
#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;

namespace pxv {

class TBatchProgress : public QDialog {
  Q_OBJECT
 public:
  TBatchProgress(QWidget* owner, int count);

  // Shows that file number `number` (from 1) of the run is being converted.
  void ShowFile(int number, const QString& name);
  bool Cancelled() const { return cancelled_; }

  QLabel* Counter;
  QLabel* FileName;
  QProgressBar* Bar;
  QPushButton* CancelButton;  // "中断"

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  int count_;
  bool cancelled_ = false;
};

}  // namespace pxv
