#include "forms/mosaic_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "forms/bitmap_image.h"

namespace pxv {
namespace {

const char* const kCredit = "Pixvane モザイク";
// A long pass repaints its progress at most this often, so that painting the
// label does not cost more than the pass.
constexpr int kProgressIntervalMs = 30;

QSpinBox* CellSpin(QWidget* parent, int x, int y) {
  auto* spin = new QSpinBox(parent);
  spin->setRange(1, 100);
  spin->setValue(16);
  // The value counts when it is committed (Enter, leaving the box, an arrow),
  // not at every keystroke: typing "16" must not first run a 1 × 1 pass.
  spin->setKeyboardTracking(false);
  spin->setGeometry(x, y, 48, 20);
  return spin;
}

}  // namespace

TForm3::TForm3() : TPxForm(QStringLiteral("モザイクサイズ設定"), 289, 274) {
  // Three rows under the preview, so that each caption, and the longest
  // shape "ランダム日本語", is shown whole.
  auto* panel = new QFrame(this);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setGeometry(8, 4, 273, 209);
  Image1 = new TBitmapImage(panel);
  Image1->setGeometry(2, 2, 269, 205);
  Label1 = new QLabel(QString::fromUtf8(kCredit), this);
  Label1->setGeometry(8, 217, 176, 14);
  UseDesktopColours(Label1);
  Label1->setAutoFillBackground(true);
  Button2 = new QPushButton(QStringLiteral("キャンセル"), this);
  Button2->setGeometry(188, 214, 62, 20);
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setGeometry(252, 214, 29, 20);
  CheckBox1 = new QCheckBox(QStringLiteral("自動プレービューをやめる"), this);
  CheckBox1->setGeometry(8, 236, 160, 16);
  Button3 = new QPushButton(QStringLiteral("手動プレービュー"), this);
  Button3->setGeometry(172, 234, 109, 20);
  SpinEdit1 = CellSpin(this, 8, 254);
  SpinEdit2 = CellSpin(this, 58, 254);
  ComboBox1 = new QComboBox(this);
  ComboBox1->addItems({QStringLiteral("四角"), QStringLiteral("円"), QStringLiteral("線"), QStringLiteral("極細線"),
                       QStringLiteral("ランダム数字"), QStringLiteral("ランダム日本語")});
  ComboBox1->setCurrentIndex(0);
  ComboBox1->setGeometry(108, 254, 173, 20);

  // Enter in a cell size commits it; it must not press a button too.
  for (QPushButton* button : {Button1, Button2, Button3}) button->setAutoDefault(false);

  connect(SpinEdit1, &QSpinBox::valueChanged, this, &TForm3::SpinEditChange);
  connect(SpinEdit2, &QSpinBox::valueChanged, this, &TForm3::SpinEditChange);
  connect(Button3, &QPushButton::clicked, this, &TForm3::DrawPass);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
}

bool TForm3::Execute(const TBitmap& picture, TBitmap& result) {
  source_ = picture;
  preview_ = picture;
  Image1->SetPicture(preview_);
  const bool accepted = ShowModal() == QDialog::Accepted;
  if (accepted) result = std::move(preview_);
  source_ = TBitmap();
  preview_ = TBitmap();
  Image1->SetPicture(TBitmap());
  return accepted;
}

void TForm3::SpinEditChange() {
  if (!CheckBox1->isChecked()) DrawPass();
}

void TForm3::DrawPass() {
  if (source_.Empty()) return;
  Label1->setText(QStringLiteral("処理中"));
  Label1->repaint();
  shownAt_.start();
  const TMosaicSettings settings{SpinEdit1->value(), SpinEdit2->value(), TMosaicShape(ComboBox1->currentIndex())};
  MosaicPass(preview_, source_, settings, state_, [this](int percent) { ShowProgress(percent); });
  Label1->setText(QString::fromUtf8(kCredit));
  Image1->SetPicture(preview_);
}

void TForm3::ShowProgress(int percent) {
  if (shownAt_.elapsed() < kProgressIntervalMs && percent < 100) return;
  shownAt_.restart();
  Label1->setText(QStringLiteral("処理中-%1").arg(percent));
  Label1->repaint();
}

}  // namespace pxv
