// Files dropped onto the main window: listed in the explorer, loaded in turn
// and, with "ドラッグと同時にコンバートを行う" on, converted beside their
// sources. The drop handler returns at once, so the file manager that
// dropped them does not wait; the loop runs from the event loop under the busy
// guard, which also refuses a second drop until it ends.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "app/main_window.h"
#include "formats/conversion_targets.h"
#include "forms/error_handler.h"
#include "forms/file_explorer_form.h"
#include "forms/form_registry.h"
#include "platform/busy_guard.h"
#include "platform/folder_listing.h"

namespace pxv {

std::vector<std::string> DroppedPaths(const QMimeData& data) {
  std::vector<std::string> paths;
  for (const QUrl& url : data.urls()) {
    if (!url.isLocalFile()) continue;
    // The encoded path keeps every byte of a name that is not UTF-8.
    const QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    if (!path.isEmpty()) paths.push_back(path.toStdString());
  }
  return paths;
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  std::vector<std::string> paths = DroppedPaths(*event->mimeData());
  if (paths.empty()) return;
  if (TBusyGuard::Active()) {
    // Refused: the file manager learns that nothing was taken.
    event->ignore();
    QApplication::beep();
    return;
  }
  event->acceptProposedAction();
  dropGuard_ = std::make_unique<TBusyGuard>(QStringLiteral("ドロップ"));
  ShowWindow(Forms().FileExplorer, "FileExplorer1", true);
  Forms().FileExplorer->SetDroppedFiles(std::move(paths));
  QTimer::singleShot(0, this, &TForm1::RunDroppedFiles);
}

void TForm1::RunDroppedFiles() {
  const std::unique_ptr<TBusyGuard> guard = std::move(dropGuard_);
  const std::vector<std::string> entries = ExplorerList().Entries();
  // The commands that could change the output format are refused meanwhile.
  const int format = Settings().OutputFormat();
  const std::vector<TPlannedTarget> targets = PlanConversionTargets(entries, format, {});
  TTargetClaims claims;
  QStringList refused;
  try {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (quitRequested_) return;
      const std::string& path = entries[i];
      // Nothing decoded (a missing or unsupported file): nothing is written
      // under its name, least of all the previous file's picture.
      if (IsFile(path) && LoadByExtension(path, picture_) && Settings().ConvertOnDrop()) {
        if (Settings().ReduceOnLoad()) ReduceTo256Colours();
        if (targets[i].CollidesWithInput || claims.Claim(targets[i].Target, i))
          refused << NotConvertedText(path, targets[i].Target);
        else
          SaveByFormat(path, picture_, format);
      }
      LetMessagesRun();
    }
  } catch (const std::exception& error) {
    // The first failure ends the run; the files after it are left alone.
    ShowException(error);
  }
  if (!refused.isEmpty())
    QMessageBox::warning(this, QApplication::applicationDisplayName(), refused.join(QLatin1Char('\n')));
}

}  // namespace pxv
