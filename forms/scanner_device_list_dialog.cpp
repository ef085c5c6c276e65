#include "forms/scanner_device_list_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/fonts.h"
#include "platform/text_codec.h"

namespace pxv {

TDeviceListDialog::TDeviceListDialog(const std::vector<TScanDevice>& devices, const std::string& current,
                                     QWidget* parent)
    : QDialog(parent), devices_(devices), list_(new QListWidget(this)) {
  setWindowTitle(QStringLiteral("ソースの選択"));
  setFont(DefaultFont());
  list_->setObjectName(QStringLiteral("DeviceList"));
  for (const TScanDevice& device : devices_) {
    list_->addItem(QString::fromStdString(DecodeExternalText(device.Caption())));
    if (device.name == current) list_->setCurrentRow(list_->count() - 1);
  }
  if (list_->currentRow() < 0 && list_->count() > 0) list_->setCurrentRow(0);

  auto* buttons = new QDialogButtonBox(this);
  select_ = buttons->addButton(QStringLiteral("選択"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
  select_->setEnabled(list_->count() > 0);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("ソース:"), this));
  layout->addWidget(list_);
  layout->addWidget(buttons);
  resize(360, 220);
}

std::string TDeviceListDialog::Chosen() const {
  const int row = list_->currentRow();
  return row >= 0 ? devices_[std::size_t(row)].name : std::string();
}

}  // namespace pxv
