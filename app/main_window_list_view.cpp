// "リストビュー": the list viewer's thumbnails of the explorer's folder, built
// on worker threads while the window thread shows each cell as it comes, and
// opening the picture the user selects.
#include <QCoreApplication>
#include <QEventLoop>

#include "app/main_window.h"
#include "forms/file_list.h"
#include "forms/form_registry.h"
#include "forms/list_viewer_form.h"
#include "input/thumbnail_builder.h"
#include "platform/busy_guard.h"
#include "platform/file_names.h"
#include "platform/folder_listing.h"

namespace pxv {

void TForm1::ListView1Click() {
  const std::string folder = ExplorerList().Folder();
  // The cells of the folder last built completely are shown as they are.
  if (folder != ThumbnailFolder) {
    if (!BuildThumbnails(folder)) return;
    ThumbnailFolder = folder;
  }
  Forms().ListViewer->ShowModal();
}

bool TForm1::BuildThumbnails(const std::string& folder) {
  TBusyGuard guard(QStringLiteral("リストビュー"));
  TForm5& viewer = *Forms().ListViewer;
  const std::vector<std::string> names = ListPictureFiles(folder);
  viewer.StartBuild(folder, names);
  std::vector<std::string> paths;
  for (const std::string& name : names) paths.push_back(JoinPath(folder, name));
  // A finished cell only wakes this thread's event loop.
  TThumbnailBuilder builder(std::move(paths), SPI(), [] {
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
  });
  std::size_t next = 0;
  while (next < names.size()) {
    while (std::optional<TThumbnail> cell = builder.Take(next)) {
      const QString error = QString::fromStdString(cell->Error);
      viewer.AppendCell(FinishThumbnail(std::move(*cell), DisplayFileName(names[next]).toStdString()), error);
      if (names.size() > 1) viewer.SetProgress(int(next * 100 / (names.size() - 1)));
      ++next;
    }
    if (next == names.size()) break;
    // Closing the viewer, or the program, cancels the build; the builder
    // waits for the files being decoded as it goes.
    if (!viewer.isVisible() || QuitRequested()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  // The last cells may have come in while the close question was open: a
  // program that is quitting shows no viewer.
  if (QuitRequested()) return false;
  viewer.SetProgress(0);
  viewer.hide();
  return true;
}

void TForm1::OpenListViewerSelection() {
  TForm5& viewer = *Forms().ListViewer;
  const int index = viewer.SelectedIndex();
  // While the cells are built, the folder of the cells is not yet the one to
  // open from.
  if (index < 0 || TBusyGuard::Active()) return;
  OpenPictureFile(JoinPath(ThumbnailFolder, viewer.Names()[std::size_t(index)]));
  viewer.close();
}

}  // namespace pxv
