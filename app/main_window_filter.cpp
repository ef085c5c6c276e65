// The commands of the menu "フィルタ(&E)".
#include "app/main_window.h"
#include "forms/colour_settings_form.h"
#include "forms/custom_filter_form.h"
#include "forms/drawing_palette_form.h"
#include "forms/font_writer_form.h"
#include "forms/form_registry.h"
#include "forms/mosaic_form.h"
#include "forms/power_changer_form.h"

namespace pxv {

namespace {

// AND, OR and cellophane: the colour dialog comes first, then the runner
// applies the sliders as they stand however the dialog was closed.
void ApplyColourSurfaceFilter(TForm1& form, int code) {
  form.Document().SetPendingColourCode(code);
  Forms().Form16->ShowActiveTool();
  TForm4& dialog = *Forms().Form4;
  dialog.Prepare(0, 255, 128, code == 4);
  dialog.ShowModal();
  const TColourSliders s = dialog.Sliders();
  form.ApplySurfaceFilter(code, s.Blue, s.Green, s.Red, s.Alpha, form.Document().Picture());
}

}  // namespace

TFilterDialog StrengthDialog(int maximum, int position) {
  return [maximum, position](TFilterArguments& arguments) {
    arguments.Strength = Forms().Form12->AskStrength(maximum, position);
    return true;
  };
}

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
void TForm1::ColourDeleteClick(int Tag) { ApplyFilter(29 + Tag, 0, picture_); }

// "縦ガラス処理".
void TForm1::VerticalGlass1Click() { ApplyFilter(20, 0, picture_); }

// "横ガラス処理".
void TForm1::HorizontalGlass1Click() { ApplyFilter(21, 0, picture_); }

// "Ｗｉｎマスク".
void TForm1::WinMask1Click() { ApplyFilter(22, 0, picture_); }

// "ＦＬマスク".
void TForm1::FLMask1Click() { ApplyFilter(23, 0, picture_); }

// "マスク処理" / "色変化".
void TForm1::ColourChangeMask1Click() { ApplyFilter(24, 0, picture_); }

// "レインボウマスク": the dot size by the item's Tag.
void TForm1::RainbowMaskClick(int Tag) { ApplyFilter(25, Tag, picture_); }

// "ネガ・反転".
void TForm1::Negative1Click() { ApplySurfaceFilter(2, 0, 0, 0, 0, picture_); }

// "エンボス・カスタムフィルタ": the dialog opens with the emboss kernel and the
// filter runs with what it holds when it closes.
void TForm1::Emboss1Click() {
  ApplyFilter(18, 0, picture_, [](TFilterArguments& arguments) {
    TForm13& dialog = *Forms().Form13;
    dialog.ResetKernel();
    dialog.ShowModal();
    arguments.Options = dialog.Options();
    return true;
  });
}

// "水彩・色抽出".
void TForm1::Watercolour1Click() { ApplyFilter(17, 0, picture_, StrengthDialog(9, 5)); }

// "ボカシ".
void TForm1::Blur1Click() { ApplyFilter(14, 0, picture_); }

// "ＡＮＤ演算処理".
void TForm1::AndOperation1Click() { ApplyColourSurfaceFilter(*this, 8); }

// "ＯＲ演算処理".
void TForm1::OrOperation1Click() { ApplyColourSurfaceFilter(*this, 9); }

// "セロファン".
void TForm1::Cellophane1Click() { ApplyColourSurfaceFilter(*this, 4); }

// "音速手抜きバイリニア".
void TForm1::FastBilinear1Click() { ApplyFilter(36, 0, picture_); }

// "エッジ抽出".
void TForm1::EdgeExtract1Click() { ApplyFilter(38, 0, picture_); }

// "マックス色値".
void TForm1::MaxColour1Click() { ApplyFilter(37, 0, picture_); }

// "色相和".
void TForm1::HueSum1Click() { ApplyFilter(27, 0, picture_); }

// "相和".
void TForm1::Sum1Click() { ApplyFilter(26, 0, picture_); }

// "スーパー二値化".
void TForm1::SuperBinarise1Click() { ApplyFilter(29, 0, picture_); }

// "二値化".
void TForm1::Binarise1Click() { ApplyFilter(28, 0, picture_); }

// "色補正": the dialog runs inside the runner, after the snapshot.
void TForm1::ColourCorrect1Click() {
  document_.SetPendingColourCode(12);
  Forms().Form16->ShowActiveTool();
  TForm4& dialog = *Forms().Form4;
  dialog.Prepare(-100, 100, 0, true);
  ApplyFilter(12, 0, picture_, [&dialog](TFilterArguments& arguments) {
    dialog.ShowModal();
    arguments.Colour = dialog.Sliders();
    return true;
  });
}

// "アンチエイリアスフォント": the dialog runs inside the runner, after the
// snapshot; its close box writes nothing.
void TForm1::AntialiasFont1Click() {
  ApplyFilter(19, 0, picture_, [this](TFilterArguments& arguments) {
    TForm14& dialog = *Forms().Form14;
    if (!dialog.Execute()) return false;
    const TFontWriting writing = dialog.Writing();
    picture_.Canvas().Font = writing.Font;
    arguments.Options = writing;
    return true;
  });
}

// "モザイクパターン".
void TForm1::MosaicPattern1Click() {
  ApplyFilter(13, 0, picture_, [this](TFilterArguments& arguments) {
    TBitmap mosaic;
    if (!Forms().Form3->Execute(picture_, mosaic)) return false;
    arguments.Options = std::move(mosaic);
    return true;
  });
}

// "指定色のマスク作成".
void TForm1::ColourMask1Click() { ApplyFilter(15, 0, picture_); }

}  // namespace pxv
