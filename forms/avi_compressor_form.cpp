#include "forms/avi_compressor_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include "platform/fonts.h"

namespace pxv {

TAviCompressorForm::TAviCompressorForm(const QString& caption, QWidget* parent) : QDialog(parent) {
  setWindowTitle(caption);
  setFont(DefaultFont());
  CompressorBox = new QComboBox(this);
  CompressorBox->setObjectName(QStringLiteral("CompressorBox"));
  CompressorBox->addItem(QStringLiteral("全フレーム (非圧縮)"));
  CompressorBox->addItem(QStringLiteral("Motion JPEG (MJPG)"));
  QualityBar = new QSlider(Qt::Horizontal, this);
  QualityBar->setObjectName(QStringLiteral("QualityBar"));
  QualityBar->setRange(0, 100);
  QualityLabel = new QLabel(this);
  OkButton = new QPushButton(QStringLiteral("OK"), this);
  OkButton->setDefault(true);
  CancelButton = new QPushButton(QStringLiteral("キャンセル"), this);

  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("圧縮プログラム:"), this), 0, 0);
  layout->addWidget(CompressorBox, 0, 1, 1, 2);
  layout->addWidget(QualityLabel, 1, 0);
  layout->addWidget(QualityBar, 1, 1, 1, 2);
  layout->addWidget(OkButton, 2, 1);
  layout->addWidget(CancelButton, 2, 2);

  connect(QualityBar, &QSlider::valueChanged, this, &TAviCompressorForm::ShowQuality);
  // The quality only means something to a real compressor.
  connect(CompressorBox, &QComboBox::currentIndexChanged, this,
          [this](int index) { QualityBar->setEnabled(index == 1); });
  connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TAviCompressorForm::ShowQuality() {
  QualityLabel->setText(QStringLiteral("圧縮の品質: %1").arg(QualityBar->value()));
}

bool TAviCompressorForm::Ask(TCompressorChoice& choice) {
  CompressorBox->setCurrentIndex(choice.Handler == kHandlerMJPG ? 1 : 0);
  QualityBar->setEnabled(choice.Handler == kHandlerMJPG);
  QualityBar->setValue(JpegQualityOf(choice));
  ShowQuality();
  if (exec() != QDialog::Accepted) return false;
  choice.Handler = kOfferedCompressors[CompressorBox->currentIndex()];
  choice.Quality = QualityBar->value() * 100;  // the Video for Windows scale
  return true;
}

}  // namespace pxv
