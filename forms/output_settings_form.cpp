#include "forms/output_settings_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <vector>

#include "formats/output_formats.h"
#include "forms/error_handler.h"

namespace pxv {
namespace {

constexpr int kDesignQuality = 75;

// A page of check boxes, one below the other.
QWidget* CheckBoxPage(std::initializer_list<std::pair<QCheckBox**, const char*>> boxes) {
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  for (const auto& [box, caption] : boxes) {
    *box = new QCheckBox(QString::fromUtf8(caption));
    column->addWidget(*box);
  }
  column->addStretch();
  return page;
}

template <class Items>
QComboBox* ComboBox(const Items& items) {
  auto* combo = new QComboBox;
  for (const char* item : items) combo->addItem(QString::fromUtf8(item));
  combo->setCurrentIndex(-1);  // no selection until the main window picks one
  return combo;
}

}  // namespace

TForm11::TForm11(TSettingsKeeper keeper)
    : TPxForm(QStringLiteral("出力形式の設定"), 360, 300), keeper_(std::move(keeper)) {
  PageControl1 = new QTabWidget;
  PageControl1->addTab(BuildOutputPage(), QStringLiteral("出力画像の設定"));
  PageControl1->addTab(CheckBoxPage({{&CheckBox1, "自動ストレッチ"},
                                      {&CheckBox2, "ドラッグと同時にコンバートを行う"},
                                      {&CheckBox3, "ビットマップセーブ時には色数チェック"},
                                      {&CheckBox4, "読み込み時に強制減色"}}),
                        QStringLiteral("細かい設定"));
  PageControl1->addTab(CheckBoxPage({{&CheckBox5, "ファイルウィンドウ表示"}, {&CheckBox6, "お絵かきウィンドウ表示"}}),
                        QStringLiteral("ウィンドウ表示"));

  Button1 = new QPushButton(QStringLiteral("ＯＫ"));
  Button2 = new QPushButton(QStringLiteral("キャンセル"));
  Button1->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl1);
  layout->addLayout(buttons);

  // activated is the user's choice only: setting an index from the settings
  // file does not run the enabling rule.
  connect(ComboBox1, &QComboBox::activated, this, [this] { RunCommand([this] { ComboBox1Change(); }); });
  connect(Button1, &QPushButton::clicked, this, [this] { RunCommand([this] { Button1Click(); }); });
  connect(Button2, &QPushButton::clicked, this, [this] { RunCommand([this] { Button2Click(); }); });
}

QWidget* TForm11::BuildOutputPage() {
  std::vector<const char*> formats;
  for (const TOutputFormat& format : OutputFormats()) formats.push_back(format.Name);
  ComboBox1 = ComboBox(formats);
  ComboBox2 = ComboBox(std::initializer_list<const char*>{"通常圧縮", "超低圧縮", "超高圧縮"});
  SpinEdit1 = new QSpinBox;
  SpinEdit1->setRange(0, 100);
  SpinEdit1->setValue(kDesignQuality);

  auto* explanation = new QLabel(QStringLiteral(
      "JPEG形式は劣化が発生します。\nPNG/MAG/BMP/KVZでは劣化は\n発生しません。MAGは２５６/１６色\nのみのサポートです。"));
  explanation->setWordWrap(true);

  auto* compression = new QHBoxLayout;
  compression->addWidget(ComboBox2);
  compression->addWidget(SpinEdit1);

  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  column->addWidget(new QLabel(QStringLiteral("出力する画像の設定")));
  column->addWidget(ComboBox1);
  column->addWidget(new QLabel(QStringLiteral("圧縮率の設定")));
  column->addLayout(compression);
  column->addWidget(explanation);
  column->addStretch();
  return page;
}

bool TForm11::Stretch() const { return CheckBox1->isChecked(); }
bool TForm11::Drag() const { return CheckBox2->isChecked(); }
bool TForm11::BMPChk() const { return CheckBox3->isChecked(); }
bool TForm11::Color() const { return CheckBox4->isChecked(); }
int TForm11::BO_TYPE() const { return ComboBox1->currentIndex(); }
int TForm11::BO_ComA() const { return ComboBox2->currentIndex(); }
int TForm11::BO_ComB() const { return SpinEdit1->value(); }
bool TForm11::File() const { return CheckBox5->isChecked(); }
bool TForm11::Pallet() const { return CheckBox6->isChecked(); }

void TForm11::SelectFirstListEntries() {
  ComboBox1->setCurrentIndex(0);
  ComboBox2->setCurrentIndex(0);
  ComboBox2->setEnabled(false);
  SpinEdit1->setEnabled(false);
}

void TForm11::SetValues(const TSettingsValues& values) {
  CheckBox1->setChecked(values.stretch);
  CheckBox2->setChecked(values.drag);
  CheckBox3->setChecked(values.bmpChk);
  CheckBox4->setChecked(values.color);
  CheckBox6->setChecked(values.pallet);
  CheckBox5->setChecked(values.file);
  // An index outside a list leaves it without a selection and a quality
  // outside 0..100 is clamped, as the Windows controls do.
  ComboBox1->setCurrentIndex(values.boType);
  ComboBox2->setCurrentIndex(values.boComA);
  SpinEdit1->setValue(values.boComB);
  pngAdaptive_ = values.pngAdaptive;
}

void TForm11::ComboBox1Change() {
  SpinEdit1->setEnabled(ComboBox1->currentIndex() == 1);
  ComboBox2->setEnabled(ComboBox1->currentIndex() == 2);
}

void TForm11::Button1Click() {
  keeper_.Store(SettingsValuesOf(*this));
  accept();
  keeper_.Apply();
}

void TForm11::Button2Click() { reject(); }

}  // namespace pxv
