// Loading pictures into the main window: the loading routine with this
// window's plug-ins and view, and "画像読み込み".
#include "app/main_window.h"
#include "app/picture_file_dialog.h"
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

}  // namespace pxv
