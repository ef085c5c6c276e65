#include "forms/scanner_commands.h"

#include "capture/remembered_scanner.h"
#include "capture/twain_client.h"
#include "capture/twain_error.h"
#include "forms/scanner_device_list_dialog.h"
#include "forms/scanner_error_box.h"
#include "forms/scanner_source_dialog.h"
#include "platform/text_codec.h"

namespace pxv {
namespace {

void OpenSourceManager(TTwainClient& client) {
  client.LoadSourceManager();
  client.OpenSourceManager();
}

QString SourceCaption(TTwainClient& client) {
  for (const TScanDevice& device : client.Devices())
    if (device.name == client.SourceName())
      return QString::fromStdString(DecodeExternalText(device.vendor + " " + device.model));
  return QString::fromStdString(DecodeExternalText(client.SourceName()));
}

}  // namespace

void SelectImageSource(QWidget* parent) {
  TTwainClient client;
  try {
    OpenSourceManager(client);
    TDeviceListDialog dialog(client.Devices(), RememberedScanner(), parent);
    if (dialog.exec() == QDialog::Accepted && !dialog.Chosen().empty()) RememberScanner(dialog.Chosen());
  } catch (const ETwainError& error) {
    client.WindDown();
    ShowTwainError(error, parent);
  }
}

std::vector<std::uint8_t> AcquireImage(QWidget* parent) {
  TTwainClient client;
  try {
    OpenSourceManager(client);
    client.OpenSource(RememberedScanner());
    client.EnableSource();
    TSourceDialog dialog(client, SourceCaption(client), parent);
    dialog.exec();
    client.DisableSource();
  } catch (const ETwainError& error) {
    client.WindDown();
    ShowTwainError(error, parent);
  }
  return client.Pages().empty() ? std::vector<std::uint8_t>() : client.Pages().front();
}

}  // namespace pxv
