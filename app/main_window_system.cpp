// The commands of the menu "システム(&S)".
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>

#include "app/main_window.h"
#include "capture/scanned_picture.h"
#include "capture/screen_source.h"
#include "capture/wallpaper.h"
#include "forms/file_explorer_form.h"
#include "forms/form_registry.h"
#include "forms/output_settings_form.h"
#include "forms/picture_printer.h"
#include "forms/scanner_commands.h"
#include "forms/screen_capture_form.h"

namespace pxv {
namespace {

// Both wallpaper commands: the file first (a failed write raises before the
// desktop is asked anything), then what came of it in the status bar.
void MakeWallpaper(TForm1& main, TWallpaperMode mode) {
  const QString status = WallpaperStatusText(SetWallpaper(main.Document().Picture(), mode));
  if (!status.isEmpty()) main.SetStatusText(2, status);
}

}  // namespace

void TForm1::ConnectSystemMenu() {
  Connect("LoadPic1", &TForm1::LoadPic1Click);
  Connect("SavePic1", &TForm1::SavePic1Click);
  Connect("Directory1", &TForm1::Directory1Click);
  Connect("ListView1", &TForm1::ListView1Click);
  Connect("TempWallpaper1", &TForm1::TempWallpaper1Click);
  Connect("Wallpaper1", &TForm1::Wallpaper1Click);
  Connect("ScreenCapture1", &TForm1::ScreenCapture1Click);
  Connect("TwainSetup1", &TForm1::TwainSetup1Click);
  Connect("TwainAcquire1", &TForm1::TwainAcquire1Click);
  Connect("Print1", &TForm1::Print1Click);
  Connect("Settings1", &TForm1::Settings1Click);
  Connect("Exit1", &TForm1::Exit1Click);
}

// "ディレクトリの指定": the explorer's folder chosen with the folder dialog; the
// explorer is not shown by it.
void TForm1::Directory1Click() {
  TForm15& explorer = *Forms().FileExplorer;
  QFileDialog dialog(this);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setDirectory(QFile::decodeName(QByteArray::fromStdString(explorer.Folder())));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  explorer.SetFolder(QFile::encodeName(dialog.selectedFiles().first()).toStdString());
}

// "一時的に壁紙にする": until the user logs off, where the desktop can.
void TForm1::TempWallpaper1Click() { MakeWallpaper(*this, TWallpaperMode::Session); }

// "壁紙にする".
void TForm1::Wallpaper1Click() { MakeWallpaper(*this, TWallpaperMode::Stored); }

// "スクリーンキャプチャー": the windows are listed afresh each time.
void TForm1::ScreenCapture1Click() {
  const std::unique_ptr<TScreenSource> source = MakeScreenSource(QGuiApplication::platformName());
  Forms().ScreenCapture->Run(*source);
}

// "トゥエイン" / "設定": the scanner source.
void TForm1::TwainSetup1Click() { SelectImageSource(this); }

// "トゥエイン" / "実行": a picture from the scanner. The working picture is
// taken to 24 bits first, whether a page arrives or not.
void TForm1::TwainAcquire1Click() {
  picture_.SetPixelFormat(TPixelFormat::pf24bit);
  const std::vector<std::uint8_t> page = AcquireImage(this);
  if (page.empty()) return;
  PictureFromScannedPage(page, picture_);
  RedrawView();
}

// "印刷開始": titled with the file name part of status panel 0.
void TForm1::Print1Click() { PrintOnDefaultPrinter(picture_, QFileInfo(StatusText(0)).fileName()); }

// "全体の設定".
void TForm1::Settings1Click() { Forms().OutputSettings->ShowModal(); }

// "終了(&X)": closing asks the close question.
void TForm1::Exit1Click() { close(); }

}  // namespace pxv
