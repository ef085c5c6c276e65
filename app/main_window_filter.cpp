// The commands of the menu "フィルタ(&E)".
#include "app/main_window.h"

namespace pxv {

void TForm1::ConnectFilterMenu() {
  for (const char* item : {"DeleteRed1", "DeleteYellowGreen1", "DeleteBlue1", "DeleteYellow1", "DeleteAqua1", "DeletePurple1"})
    Connect(item, &TForm1::ColourDeleteClick);
  Connect("VerticalGlass1", &TForm1::VerticalGlass1Click);
  Connect("HorizontalGlass1", &TForm1::HorizontalGlass1Click);
  Connect("WinMask1", &TForm1::WinMask1Click);
  Connect("FLMask1", &TForm1::FLMask1Click);
  Connect("ColourChangeMask1", &TForm1::ColourChangeMask1Click);
  for (const char* item : {"Rainbow32", "Rainbow16", "Rainbow8", "Rainbow4", "Rainbow2", "Rainbow1"})
    Connect(item, &TForm1::RainbowMaskClick);
  Connect("Negative1", &TForm1::Negative1Click);
  Connect("Emboss1", &TForm1::Emboss1Click);
  Connect("Watercolour1", &TForm1::Watercolour1Click);
  Connect("Blur1", &TForm1::Blur1Click);
  Connect("AndOperation1", &TForm1::AndOperation1Click);
  Connect("OrOperation1", &TForm1::OrOperation1Click);
  Connect("Cellophane1", &TForm1::Cellophane1Click);
  Connect("FastBilinear1", &TForm1::FastBilinear1Click);
  Connect("EdgeExtract1", &TForm1::EdgeExtract1Click);
  Connect("MaxColour1", &TForm1::MaxColour1Click);
  Connect("HueSum1", &TForm1::HueSum1Click);
  Connect("Sum1", &TForm1::Sum1Click);
  Connect("SuperBinarise1", &TForm1::SuperBinarise1Click);
  Connect("Binarise1", &TForm1::Binarise1Click);
  Connect("ColourCorrect1", &TForm1::ColourCorrect1Click);
  Connect("AntialiasFont1", &TForm1::AntialiasFont1Click);
  Connect("MosaicPattern1", &TForm1::MosaicPattern1Click);
  Connect("ColourMask1", &TForm1::ColourMask1Click);
}

// "色の削除": the colour by the item's Tag.
void TForm1::ColourDeleteClick(int) {}

// "縦ガラス処理".
void TForm1::VerticalGlass1Click() {}

// "横ガラス処理".
void TForm1::HorizontalGlass1Click() {}

// "Ｗｉｎマスク".
void TForm1::WinMask1Click() {}

// "ＦＬマスク".
void TForm1::FLMask1Click() {}

// "マスク処理" / "色変化".
void TForm1::ColourChangeMask1Click() {}

// "レインボウマスク": the dot size by the item's Tag.
void TForm1::RainbowMaskClick(int) {}

// "ネガ・反転".
void TForm1::Negative1Click() {}

// "エンボス・カスタムフィルタ".
void TForm1::Emboss1Click() {}

// "水彩・色抽出".
void TForm1::Watercolour1Click() {}

// "ボカシ".
void TForm1::Blur1Click() {}

// "ＡＮＤ演算処理".
void TForm1::AndOperation1Click() {}

// "ＯＲ演算処理".
void TForm1::OrOperation1Click() {}

// "セロファン".
void TForm1::Cellophane1Click() {}

// "音速手抜きバイリニア".
void TForm1::FastBilinear1Click() {}

// "エッジ抽出".
void TForm1::EdgeExtract1Click() {}

// "マックス色値".
void TForm1::MaxColour1Click() {}

// "色相和".
void TForm1::HueSum1Click() {}

// "相和".
void TForm1::Sum1Click() {}

// "スーパー二値化".
void TForm1::SuperBinarise1Click() {}

// "二値化".
void TForm1::Binarise1Click() {}

// "色補正".
void TForm1::ColourCorrect1Click() {}

// "アンチエイリアスフォント".
void TForm1::AntialiasFont1Click() {}

// "モザイクパターン".
void TForm1::MosaicPattern1Click() {}

// "指定色のマスク作成".
void TForm1::ColourMask1Click() {}

}  // namespace pxv
