#include "forms/scanner_source_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <climits>

#include "capture/twain_client.h"
#include "capture/twain_error.h"
#include "forms/error_handler.h"
#include "forms/scanner_error_box.h"
#include "platform/fonts.h"

namespace pxv {
namespace {

QPushButton* Button(const QString& text, const char* name, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

}  // namespace

TSourceDialog::TSourceDialog(TTwainClient& client, const QString& caption, QWidget* parent)
    : QDialog(parent), client_(client), form_(new QFormLayout) {
  setWindowTitle(caption);
  setFont(DefaultFont());
  mode_ = AddOption(kModeOption, QStringLiteral("モード"));
  resolution_ = AddOption(kResolutionOption, QStringLiteral("解像度"));
  source_ = AddOption(kSourceOption, QStringLiteral("原稿の種類"));
  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("ScanProgress"));
  progress_->setRange(0, 1);
  progress_->setValue(0);

  scan_ = Button(QStringLiteral("スキャン開始"), "ScanButton", this);
  cancel_ = Button(QStringLiteral("中断"), "CancelButton", this);
  close_ = Button(QStringLiteral("閉じる"), "CloseButton", this);
  scan_->setDefault(true);
  connect(scan_, &QPushButton::clicked, this, &TSourceDialog::Scan);
  connect(cancel_, &QPushButton::clicked, this, [this] { client_.CancelTransfer(); });
  connect(close_, &QPushButton::clicked, this, &TSourceDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(scan_);
  buttons->addWidget(cancel_);
  buttons->addStretch();
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form_);
  layout->addWidget(progress_);
  layout->addLayout(buttons);
  FillOptions();
  ShowReading(false);
  resize(340, sizeHint().height());
}

QComboBox* TSourceDialog::AddOption(const char* name, const QString& label) {
  auto* box = new QComboBox(this);
  box->setObjectName(QString::fromLatin1(name));
  form_->addRow(label, box);
  connect(box, &QComboBox::activated, this, [this, name, box] { SetOption(name, box); });
  return box;
}

// Every box from the device's current options: setting one may change what
// the others offer.
void TSourceDialog::FillOptions() {
  TScanOptions& options = client_.Options();
  for (auto [name, box] : {std::pair{kModeOption, mode_}, {kResolutionOption, resolution_}, {kSourceOption, source_}}) {
    const QSignalBlocker blocker(box);
    box->clear();
    const bool present = options.Has(name);
    form_->setRowVisible(box, present);
    if (!present) continue;
    // The value is kept as the device takes it; resolutions show their unit.
    const QString unit = box == resolution_ ? QStringLiteral(" dpi") : QString();
    auto add = [&](const QString& value) { box->addItem(value + unit, value); };
    for (const std::string& choice : options.Choices(name)) add(QString::fromStdString(choice));
    const QString current = QString::fromStdString(options.Value(name).value_or(""));
    if (box->findData(current) < 0) add(current);
    box->setCurrentIndex(box->findData(current));
  }
}

void TSourceDialog::SetOption(const char* name, QComboBox* box) {
  try {
    client_.Options().SetValue(name, box->currentData().toString().toStdString());
  } catch (const ETwainError& error) {
    ShowTwainError(error, this);
  }
  FillOptions();
}

void TSourceDialog::ShowReading(bool reading) {
  for (QWidget* control : {static_cast<QWidget*>(mode_), static_cast<QWidget*>(resolution_),
                           static_cast<QWidget*>(source_), static_cast<QWidget*>(scan_), static_cast<QWidget*>(close_)})
    control->setEnabled(!reading);
  cancel_->setEnabled(reading);
}

void TSourceDialog::Scan() {
  ShowReading(true);
  progress_->setRange(0, 1);
  progress_->setValue(0);
  try {
    client_.AcquirePages([this](int, std::int64_t done, std::int64_t expected) {
      // A page of unknown height shows a busy bar.
      progress_->setRange(0, expected > 0 ? int(std::min<std::int64_t>(expected, INT_MAX)) : 0);
      progress_->setValue(int(std::min<std::int64_t>(done, INT_MAX)));
    });
  } catch (const ETwainError& error) {
    ShowReading(false);
    ShowTwainError(error, this);
  } catch (const std::exception& error) {
    ShowReading(false);
    ShowException(error);
  }
  ShowReading(false);
  if (!client_.Pages().empty()) accept();
}

void TSourceDialog::reject() {
  if (client_.Transferring())
    client_.CancelTransfer();
  else
    QDialog::reject();
}

}  // namespace pxv
