// The main window's side of the file explorer: the file click and double
// click, and opening a picture file the way the explorer and the list viewer
// do.
#include <QByteArray>
#include <QDesktopServices>
#include <QUrl>
#include <algorithm>

#include "app/main_window.h"
#include "forms/file_explorer_form.h"
#include "forms/form_registry.h"
#include "input/loader.h"
#include "input/neighbour_preloader.h"
#include "platform/file_names.h"
#include "platform/folder_listing.h"

namespace pxv {
namespace {

// Extensions that the explorer hands to the desktop's default action instead
// of opening them.
constexpr const char* kShellExtensions[] = {".exe", ".hlp", ".htm", ".html", ".mid",
                                            ".avi", ".wav", ".mpg", ".mp3", ".chm"};

bool ForTheShell(const std::string& extension) {
  return std::any_of(std::begin(kShellExtensions), std::end(kShellExtensions),
                     [&](const char* shell) { return extension == shell; });
}

// The file URL of a path of bytes, so that a name that is not UTF-8 still
// names the same file.
QUrl FileUrl(const std::string& path) {
  const QByteArray bytes(path.data(), qsizetype(path.size()));
  return QUrl::fromEncoded("file://" + bytes.toPercentEncoding("/"));
}

// The extension as spelled in the name (".JPG" stays upper case).
std::string SpelledExtension(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

}  // namespace

TFileList& ExplorerList() { return *Forms().FileExplorer; }

bool TForm1::OpenPictureFile(const std::string& path) {
  // A neighbour decoded ahead is the picture this load would give: taken,
  // and redrawn as the load ends; anything else loads as ever.
  if (std::optional<TBitmap> ready = neighbours_ ? neighbours_->Take(path) : std::nullopt) {
    picture_ = std::move(*ready);
    RedrawView();
  } else if (!LoadByExtension(path, picture_)) {
    return false;
  }
  // "読み込み時に強制減色": the palette menu's "２５６色に減色", only on a picture
  // that this load decoded.
  if (Settings().ReduceOnLoad()) ReduceTo256Colours();
  RedrawView();
  return true;
}

void TForm1::ExplorerFileClick(bool clickedByUser) {
  const std::string path = Forms().FileExplorer->SelectedPath();
  const std::string name = NameOf(path);
  SetStatusText(0, DisplayFileName(name));
  SetStatusText(1, DisplayFileName(SpelledExtension(name)));
  SetStatusText(2, DisplayPath(FolderOf(path)));
  ExplorerFileDoubleClick(clickedByUser);
}

void TForm1::ExplorerFileDoubleClick(bool clickedByUser) {
  const std::string path = Forms().FileExplorer->SelectedPath();
  if (!IsFile(path)) return;  // nothing selected, a folder, or a file gone meanwhile
  const std::string extension = LowerExtension(path);
  if (ForTheShell(extension)) {
    // Only the entry the user clicked goes to the desktop, and never a
    // program: on Linux the default action could run it.
    if (clickedByUser && extension != ".exe") QDesktopServices::openUrl(FileUrl(path));
    return;
  }
  if (OpenPictureFile(path)) saveDialogFileName_ = path;
  PreloadNeighbours();
}

void TForm1::PreloadNeighbours() {
  const TForm15& explorer = *Forms().FileExplorer;
  const int count = explorer.Count(), index = explorer.SelectedIndex();
  if (count < 2 || index < 0) return;
  if (!neighbours_) neighbours_ = std::make_unique<TNeighbourPreloader>(SPI());
  const std::vector<std::string> entries = explorer.Entries();
  // "次へ" first: it is the step users take most.
  std::vector<std::string> paths = {entries[std::size_t((index + 1) % count)]};
  if (count > 2) paths.push_back(entries[std::size_t((index + count - 1) % count)]);
  neighbours_->Preload(std::move(paths));
}

// "戻る": the previous entry, from the first to the last.
void TForm1::PreviousButtonClick() {
  TForm15& explorer = *Forms().FileExplorer;
  const int index = explorer.SelectedIndex();
  explorer.SetSelectedIndex(index > 0 ? index - 1 : explorer.Count() - 1);
  ExplorerFileClick(false);
}

// "次へ": the next entry, from the last to the first.
void TForm1::NextButtonClick() {
  TForm15& explorer = *Forms().FileExplorer;
  const int index = explorer.SelectedIndex();
  explorer.SetSelectedIndex(index < explorer.Count() - 1 ? index + 1 : 0);
  ExplorerFileClick(false);
}

}  // namespace pxv
