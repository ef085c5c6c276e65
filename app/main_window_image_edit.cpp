// The commands of the menu "画像編集(&G)".
#include "app/main_window.h"
#include "forms/form_registry.h"
#include "forms/histogram_form.h"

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
void TForm1::Contrast1Click() { ApplyFilter(16, 0, picture_, StrengthDialog(100, 50)); }

// "切り取り": the picture cut down to the completed selection.
void TForm1::Cut1Click() {}

// "ヒストグラム".
void TForm1::Histogram1Click() { Forms().Form17->ShowHistogram(); }

// "拡大縮小": the scale by the item's Tag.
void TForm1::ScaleClick(int) {}

// "ミラー".
void TForm1::Mirror1Click() { ApplySurfaceFilter(10, 0, 0, 0, 0, picture_); }

// "上下反転".
void TForm1::UpsideDown1Click() { ApplySurfaceFilter(11, 0, 0, 0, 0, picture_); }

}  // namespace pxv
