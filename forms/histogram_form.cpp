#include "forms/histogram_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "forms/error_handler.h"
#include "platform/colour_types.h"

namespace pxv {
namespace {

constexpr int kChartWidth = 255;
constexpr int kChartHeight = 300;

}  // namespace

TForm17::TForm17(TCount count)
    : TPxForm(QStringLiteral("ヒストグラム"), 273, 355,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      count_(std::move(count)) {
  ComboBox1 = new QComboBox(this);
  for (const char* mode : {"赤", "緑", "青", "ＲＧＢ全体", "輝度", "Ｕ", "Ｖ"}) ComboBox1->addItem(QString::fromUtf8(mode));
  SpeedButton1 = new QPushButton(QStringLiteral("閉じる"), this);
  SpeedButton1->setFlat(true);
  Image1 = new QLabel(this);
  Image1->setFixedSize(kChartWidth, kChartHeight);
  Label1 = new QLabel(QStringLiteral("最大値は個所はです"), this);
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setAutoFillBackground(true);
  const QColor desktop(kDesktopColour);
  QPalette palette = Label1->palette();
  palette.setColor(QPalette::Window, desktop);
  palette.setColor(QPalette::WindowText, Qt::white);
  Label1->setPalette(palette);

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(9, 6, 9, 6);
  layout->addWidget(ComboBox1, 0, 0, Qt::AlignLeft);
  layout->addWidget(SpeedButton1, 0, 1, Qt::AlignRight);
  layout->addWidget(Image1, 1, 0, 1, 2, Qt::AlignHCenter);
  layout->addWidget(Label1, 2, 0, 1, 2);

  connect(ComboBox1, &QComboBox::activated, this, [this] { RunCommand([this] { ComboBox1Change(); }); });
  connect(SpeedButton1, &QPushButton::clicked, this, &QDialog::accept);
}

void TForm17::ShowHistogram() {
  ComboBox1->setCurrentIndex(0);
  chart_ = TBitmap(kChartWidth, kChartHeight, TPixelFormat::pf24bit);
  Compute(0);
  ShowModal();
}

void TForm17::ComboBox1Change() { Compute(ComboBox1->currentIndex()); }

void TForm17::Compute(int mode) {
  const int most = count_(mode, chart_);
  Image1->setPixmap(QPixmap::fromImage(chart_.ToQImage()));
  Label1->setText(QStringLiteral("この画像の最大値は[ %1 ]です").arg(most));
}

}  // namespace pxv
