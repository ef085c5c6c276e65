// Loading pictures into the main window: the loading routine with this
// window's plug-ins and view, and "画像読み込み".
#include <algorithm>
#include <filesystem>

#include "app/main_window.h"
#include "app/picture_file_dialog.h"
#include "forms/file_explorer_form.h"
#include "forms/form_registry.h"
#include "input/loader.h"

namespace pxv {

bool TForm1::LoadByExtension(const std::string& fileName, TBitmap& target) {
  return pxv::LoadByExtension(fileName, target, TLoadContext{SPI(), [this] { RedrawView(); }});
}

// "画像読み込み" and the tool button "開く". The status bar keeps describing
// the file last chosen in the file explorer.
void TForm1::LoadPic1Click() {
  TOpenPictureDialog dialog(this, OpenDialogFilter(), SPI());
  const QString fileName = dialog.Execute();
  if (fileName.isEmpty()) return;
  OpenPictureFile(fileName.toStdString());
}

// "pixvane FILE": the file is the first working picture, chosen in the explorer
// so that "次へ" goes on from there.
void TForm1::OpenStartFile(const std::string& fileName) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::weakly_canonical(std::filesystem::absolute(fileName), error);
  if (error) path = std::filesystem::absolute(fileName).lexically_normal();
  TForm15& explorer = *Forms().FileExplorer;
  explorer.SetFolder(path.parent_path().string());
  const std::vector<std::string> entries = explorer.Entries();
  const auto entry = std::find(entries.begin(), entries.end(), path.string());
  if (entry == entries.end()) {
    OpenPictureFile(path.string());  // a name the file-type box does not list
    return;
  }
  explorer.SetSelectedIndex(int(entry - entries.begin()));
  ExplorerFileClick(false);
}

}  // namespace pxv
