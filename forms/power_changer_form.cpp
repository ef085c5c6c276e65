#include "forms/power_changer_form.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace pxv {

TForm12::TForm12()
    : TPxForm(QStringLiteral("パワーチェンジャー"), 300, 120,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  Label1 = new QLabel(QStringLiteral("フィルタパワー（強度）設定"), this);
  TrackBar1 = new QSlider(Qt::Horizontal, this);
  TrackBar1->setMinimum(0);
  TrackBar1->setTickInterval(1);
  TrackBar1->setTickPosition(QSlider::TicksBelow);
  Label2 = new QLabel(this);
  Button1 = new QPushButton(QStringLiteral("閉じる"), this);
  connect(TrackBar1, &QSlider::valueChanged, this, &TForm12::RefreshLabel);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(TrackBar1);
  layout->addWidget(Label2);
  layout->addWidget(Button1, 0, Qt::AlignRight);
}

int TForm12::AskStrength(int maximum, int position) {
  TrackBar1->setMaximum(maximum);
  TrackBar1->setValue(position);
  RefreshLabel();
  ShowModal();
  return TrackBar1->value();
}

void TForm12::RefreshLabel() {
  Label2->setText(QStringLiteral("Now- %1   ／MAX- %2").arg(TrackBar1->value()).arg(TrackBar1->maximum()));
}

}  // namespace pxv
