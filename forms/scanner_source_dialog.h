#pragma once
// The source dialog: SANE devices have no window of their own, so the
// program shows this one while the source is enabled (state 5). It offers the
// device's well-known options where it has them ("モード", "解像度",
// "原稿の種類"), starts the scan ("スキャン開始"), shows its progress with
// "中断" to stop it, and "閉じる" closes it without a picture. The dialog is
// accepted once a page has arrived.
#include <QDialog>
#include <string>

class QComboBox;
class QFormLayout;
class QProgressBar;
class QPushButton;

namespace pxv {

class TTwainClient;

class TSourceDialog : public QDialog {
  Q_OBJECT
 public:
  TSourceDialog(TTwainClient& client, const QString& caption, QWidget* parent);

  // While reading, closing the dialog cancels the scan instead.
  void reject() override;

 private:
  QComboBox* AddOption(const char* name, const QString& label);
  void FillOptions();
  void SetOption(const char* name, QComboBox* box);
  void Scan();
  void ShowReading(bool reading);

  TTwainClient& client_;
  QFormLayout* form_;
  QComboBox* mode_;
  QComboBox* resolution_;
  QComboBox* source_;
  QProgressBar* progress_;
  QPushButton* scan_;
  QPushButton* cancel_;
  QPushButton* close_;
};

}  // namespace pxv
