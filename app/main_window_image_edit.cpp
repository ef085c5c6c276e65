// The commands of the menu "画像編集(&G)".
#include "app/main_window.h"

namespace pxv {

void TForm1::ConnectImageEditMenu() {
  Connect("Contrast1", &TForm1::Contrast1Click);
  Connect("Cut1", &TForm1::Cut1Click);
  Connect("Histogram1", &TForm1::Histogram1Click);
  for (const char* item : {"Scale10", "Scale25", "Scale50", "Scale200", "Scale400"})
    Connect(item, &TForm1::ScaleClick);
  Connect("Mirror1", &TForm1::Mirror1Click);
  Connect("UpsideDown1", &TForm1::UpsideDown1Click);
}

// "コントラスト".
void TForm1::Contrast1Click() {}

// "切り取り": the picture cut down to the completed selection.
void TForm1::Cut1Click() {}

// "ヒストグラム".
void TForm1::Histogram1Click() {}

// "拡大縮小": the scale by the item's Tag.
void TForm1::ScaleClick(int) {}

// "ミラー".
void TForm1::Mirror1Click() {}

// "上下反転".
void TForm1::UpsideDown1Click() {}

}  // namespace pxv
