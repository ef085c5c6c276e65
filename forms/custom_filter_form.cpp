#include "forms/custom_filter_form.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>

#include "forms/color_bar.h"

namespace pxv {
namespace {

constexpr int kCellSize = 32;

}  // namespace

TForm13::TForm13()
    : TPxForm(QStringLiteral("カスタムフィルタ"), 386, 171,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  Label1 = new QLabel(QStringLiteral("周囲設定"), this);
  StringGrid1 = new QTableWidget(3, 3, this);
  StringGrid1->horizontalHeader()->hide();
  StringGrid1->verticalHeader()->hide();
  StringGrid1->horizontalHeader()->setDefaultSectionSize(kCellSize);
  StringGrid1->verticalHeader()->setDefaultSectionSize(kCellSize);
  StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StringGrid1->setFixedSize(3 * kCellSize + 2 * StringGrid1->frameWidth(), 3 * kCellSize + 2 * StringGrid1->frameWidth());
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) StringGrid1->setItem(r, c, new QTableWidgetItem);

  Label2 = new QLabel(QStringLiteral("強度設定"), this);
  TrackBar1 = new QSlider(Qt::Horizontal, this);
  TrackBar1->setRange(0, 100);
  TrackBar1->setTickInterval(2);
  TrackBar1->setTickPosition(QSlider::TicksBelow);
  TrackBar1->setValue(50);
  Label3 = new QLabel(QStringLiteral("50"), this);
  connect(TrackBar1, &QSlider::valueChanged, Label3, [this](int value) { Label3->setNum(value); });

  ColorBar1 = new TColorBar(this);
  ColorBar1->SetBits(8);
  ColorBar1->SetAlpha(false);
  for (int channel = 0; channel < 3; ++channel) ColorBar1->SetByIndex(channel, 128);
  CheckBox1 = new QCheckBox(QStringLiteral("色を指定する"), this);
  CheckBox1->setChecked(true);
  Button1 = new QPushButton(QStringLiteral("閉じる"), this);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QGridLayout(this);
  layout->addWidget(Label1, 0, 0);
  layout->addWidget(StringGrid1, 1, 0, 3, 1, Qt::AlignTop);
  layout->addWidget(Label2, 0, 1);
  layout->addWidget(TrackBar1, 1, 1);
  layout->addWidget(Label3, 1, 2);
  layout->addWidget(ColorBar1, 2, 1, 1, 2);
  layout->addWidget(CheckBox1, 3, 1);
  layout->addWidget(Button1, 3, 2, Qt::AlignRight);
  ResetKernel();
}

void TForm13::ResetKernel() {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      StringGrid1->item(r, c)->setText(QString::number(double(kDefaultKernel[std::size_t(r)][std::size_t(c)])));
}

TCustomFilterOptions TForm13::Options() const {
  std::array<std::array<std::string, 3>, 3> cells;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) cells[std::size_t(r)][std::size_t(c)] = StringGrid1->item(r, c)->text().toStdString();
  TCustomFilterOptions options;
  options.Kernel = ParseKernel(cells);
  options.Strength = TrackBar1->value();
  options.UseColour = CheckBox1->isChecked();
  options.Red = ColorBar1->R();
  options.Green = ColorBar1->G();
  options.Blue = ColorBar1->B();
  return options;
}

}  // namespace pxv
