// The commands of the menu "編集(&E)": undo, the clipboard and the grid.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>

#include "app/main_window.h"
#include "formats/format_table.h"
#include "forms/form_registry.h"
#include "forms/image_info_form.h"

namespace pxv {

void TForm1::ConnectEditMenu() {
  Connect("Undo1", &TForm1::Undo1Click);
  Connect("ClipboardSave1", &TForm1::ClipboardSave1Click);
  Connect("ClipboardLoad1", &TForm1::ClipboardLoad1Click);
  for (const char* grid : {"GridNone1", "Grid16x16", "Grid24x32", "Grid32x32", "Grid48x48", "Grid64x64",
                           "Grid96x96", "Grid128x128"})
    Connect(grid, &TForm1::GridClick);
  Connect("ImageInfo1", &TForm1::ImageInfo1Click);
}

// "戻す": the undo picture is kept, so undoing twice gives the same picture.
// Before any undoable command there is nothing to go back to: the drawing
// tools take no undo copy, and emptying the picture would lose every stroke.
void TForm1::Undo1Click() {
  if (document_.Undo()) RedrawView();
}

// "保存する": the working picture, with its palette, as the clipboard's image; an
// empty picture puts nothing there.
void TForm1::ClipboardSave1Click() {
  if (picture_.Empty()) return;
  QGuiApplication::clipboard()->setImage(picture_.ToQImage());
}

// "読み込む": the clipboard's image, if it holds one, becomes the working picture.
void TForm1::ClipboardLoad1Click() {
  const QImage image = QGuiApplication::clipboard()->image();
  if (image.isNull()) return;
  picture_ = TBitmap::FromQImage(image);
  RedrawView();
}

// "罫線": the grid spacing by the item's Tag; the group keeps one item checked.
void TForm1::GridClick(int Tag) {
  struct Spacing { int Width, Height; };
  static constexpr Spacing kByTag[] = {{0, 0},   {0, 0},   {16, 16}, {24, 32}, {32, 32},
                                       {64, 64}, {96, 96}, {128, 128}, {48, 48}};
  if (Tag < 1 || Tag > 8) return;
  gridWidth_ = kByTag[Tag].Width;
  gridHeight_ = kByTag[Tag].Height;
  for (QAction* item : MenuItem("Grid1")->menu()->actions())
    if (item->data().toInt() == Tag) item->setChecked(true);
  RedrawView();
}

// "画像情報".
void TForm1::ImageInfo1Click() { ShowImageInformation(); }

// The file last chosen in the explorer (status panels 0 and 1) with the size
// and depth of the working picture.
void TForm1::ShowImageInformation() {
  TForm9& info = *Forms().ImageInfo;
  info.SetValues(StatusText(0), QStringLiteral("%1x%2").arg(picture_.Width()).arg(picture_.Height()),
                 QString::fromStdString(ColourDepthText(picture_.PixelFormat())),
                 QString::fromStdString(FormatDescription(StatusText(1).toStdString())));
  info.ShowModal();
}

}  // namespace pxv
