#pragma once
// The device list that stands in for the source manager's selection dialog:
// every device as "vendor model (name)", the remembered one selected.
#include <QDialog>
#include <string>
#include <vector>

#include "capture/twain_client.h"

class QListWidget;
class QPushButton;

namespace pxv {

class TDeviceListDialog : public QDialog {
  Q_OBJECT
 public:
  TDeviceListDialog(const std::vector<TScanDevice>& devices, const std::string& current, QWidget* parent);
  // The device chosen, after the dialog was accepted.
  std::string Chosen() const;

 private:
  std::vector<TScanDevice> devices_;
  QListWidget* list_;
  QPushButton* select_;
};

}  // namespace pxv
