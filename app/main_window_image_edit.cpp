// The commands of the menu "画像編集(&G)".
#include <QMessageBox>
#include <array>

#include "app/main_window.h"
#include "filters/geometry_filters.h"
#include "forms/form_registry.h"
#include "forms/histogram_form.h"

namespace pxv {

void TForm1::ConnectImageEditMenu() {
  Connect("Cut1", &TForm1::Cut1Click);
  Connect("Histogram1", &TForm1::Histogram1Click);
  for (const char* item : {"Scale10", "Scale25", "Scale50", "Scale200", "Scale400"})
    Connect(item, &TForm1::ScaleClick);
}

// "切り取り": the picture cut down to the completed selection. A selection
// with nothing of the picture in it (a click, a drag wholly outside) counts as
// none: the picture is never cut to 0 × 0. No undo snapshot is taken.
void TForm1::Cut1Click() {
  const std::optional<TRect> area = document_.SelectedArea();
  if (!area || area->IsEmpty()) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("範囲選択について"), QStringLiteral("範囲を選択してください！"),
                    QMessageBox::Ok, this);
    box.exec();
    return;
  }
  CutToArea(picture_, *area);
  RedrawView();
}

// "ヒストグラム".
void TForm1::Histogram1Click() { Forms().Histogram->ShowHistogram(); }

// "拡大縮小": the percentage by the item's Tag (1 to 5). No undo snapshot.
void TForm1::ScaleClick(int Tag) {
  static constexpr std::array<int, 5> kPercent = {10, 25, 50, 200, 400};
  if (Tag < 1 || Tag > int(kPercent.size())) return;
  ScalePicture(picture_, kPercent[std::size_t(Tag - 1)]);
  RedrawView();
}

}  // namespace pxv
