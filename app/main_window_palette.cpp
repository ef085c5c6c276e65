// The commands of the menu "パレット(&P)".
#include "app/main_window.h"

namespace pxv {

void TForm1::ConnectPaletteMenu() {
  Connect("N10", &TForm1::N10Click);
  Connect("N11", &TForm1::N11Click);
  Connect("N47", &TForm1::N47Click);
  Connect("N14", &TForm1::N14Click);
  Connect("N15", &TForm1::N15Click);
  Connect("N38", &TForm1::N38Click);
}

// "２５６色に減色".
void TForm1::N10Click() {}

// "１６色に減色".
void TForm1::N11Click() {}

// "フルカラー化": the working picture at 24 bits per pixel.
void TForm1::N47Click() {}

// "２１５ハーフトーン".
void TForm1::N14Click() {}

// "白黒ハーフトーン".
void TForm1::N15Click() {}

// "パレットコントローラー".
void TForm1::N38Click() {}

}  // namespace pxv
