#include "forms/output_settings_form.h"

namespace pxv {

TForm11::TForm11() : TPxForm(QStringLiteral("出力形式の設定"), 360, 300) {}

void TForm11::SelectFirstListEntries() {
  values_.boType = 0;
  values_.boComA = 0;
}

void TForm11::SetValues(const TSettingsValues& values) { values_ = values; }

}  // namespace pxv
