// Saving pictures from the main window: the saving routine with this window's
// settings, status bar and BMP colour-reduction dialog, and "画像の保存".
#include "app/main_window.h"
#include "app/picture_file_dialog.h"
#include "formats/saver.h"
#include "forms/bmp_reduction_form.h"
#include "forms/form_registry.h"

namespace pxv {

std::string TForm1::SaveByFormat(const std::string& fileName, const TBitmap& picture, int formatIndex) {
  TSaveContext context;
  context.Settings = &Settings();
  context.ShowStatus = [this](const QString& text) { SetStatusText(2, text); };
  // Every BMP save with the colour-count check on, whoever asks for it (the
  // save command, the drop and the batch conversion), goes through the dialog.
  context.BMPColourDialog = [](const TBitmap& picture, const std::string& target) {
    return Forms().BMPReduction->Execute(picture, target);
  };
  return pxv::SaveByFormat(fileName, picture, formatIndex, context);
}

// "画像の保存" and the tool button "保存". The format is the chosen filter's,
// whatever extension the typed name has.
void TForm1::SavePic1Click() {
  TSavePictureDialog dialog(this, SPI());
  if (!saveDialogFileName_.empty()) dialog.selectFile(QString::fromStdString(saveDialogFileName_));
  const QString fileName = dialog.Execute();
  if (fileName.isEmpty()) return;
  saveDialogFileName_ = fileName.toStdString();
  SaveByFormat(fileName.toStdString(), picture_, dialog.FilterIndex() - 1);
  RereadExplorer();
}

}  // namespace pxv
