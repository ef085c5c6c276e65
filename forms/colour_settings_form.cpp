#include "forms/colour_settings_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>

#include "forms/error_handler.h"

namespace pxv {
namespace {

QSlider* ColourSlider(QWidget* parent) {
  auto* slider = new QSlider(Qt::Horizontal, parent);
  slider->setRange(0, 255);
  slider->setTickInterval(8);
  slider->setTickPosition(QSlider::TicksBelow);
  return slider;
}

QLabel* SliderMark(const QString& text, const char* colour, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
  return label;
}

}  // namespace

TForm4::TForm4(const TPictureHost& host, TColourPreview preview)
    : TPxForm(QStringLiteral("色の設定"), 349, 391, Qt::Window),
      host_(host),
      previewPendingFilter_(std::move(preview)) {
  auto* panel = new QWidget(this);
  auto* sliders = new QGridLayout(panel);
  TrackBar1 = ColourSlider(panel);
  TrackBar2 = ColourSlider(panel);
  TrackBar3 = ColourSlider(panel);
  TrackBar4 = ColourSlider(panel);
  TrackBar4->setValue(128);
  sliders->addWidget(SliderMark(QStringLiteral("●"), "red", panel), 0, 0);
  sliders->addWidget(TrackBar1, 0, 1);
  sliders->addWidget(SliderMark(QStringLiteral("●"), "lime", panel), 1, 0);
  sliders->addWidget(TrackBar2, 1, 1);
  sliders->addWidget(SliderMark(QStringLiteral("●"), "blue", panel), 2, 0);
  sliders->addWidget(TrackBar3, 2, 1);
  sliders->addWidget(SliderMark(QStringLiteral("α"), "black", panel), 3, 0);
  sliders->addWidget(TrackBar4, 3, 1);
  Button1 = new QPushButton(QStringLiteral("更新"), panel);
  Button2 = new QPushButton(QStringLiteral("閉じる"), panel);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  sliders->addLayout(buttons, 4, 0, 1, 2);

  ScrollBox1 = new QScrollArea(this);
  ScrollBox1->setFrameShape(QFrame::NoFrame);
  Image1 = new QLabel;
  ScrollBox1->setWidget(Image1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(panel);
  layout->addWidget(ScrollBox1, 1);

  connect(Button1, &QPushButton::clicked, this, [this] { RunCommand([this] { Button1Click(); }); });
  connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
}

void TForm4::Prepare(int minimum, int maximum, int position, bool withAlpha) {
  for (QSlider* slider : {TrackBar1, TrackBar2, TrackBar3, TrackBar4}) {
    if (slider == TrackBar4 && !withAlpha) continue;
    slider->setMaximum(maximum);
    slider->setMinimum(minimum);
    slider->setValue(position);
  }
  // The preview starts from the picture the operation will change, never
  // from what the last opening left in it.
  preview_ = host_.Picture();
  ShowPreview();
}

TColourSliders TForm4::Sliders() const {
  return {TrackBar1->value(), TrackBar2->value(), TrackBar3->value(), TrackBar4->value()};
}

void TForm4::Button1Click() {
  preview_ = host_.Picture();
  previewPendingFilter_(preview_, Sliders());
  ShowPreview();
}

void TForm4::ShowPreview() {
  Image1->setPixmap(QPixmap::fromImage(preview_.ToQImage()));
  Image1->adjustSize();
}

}  // namespace pxv
