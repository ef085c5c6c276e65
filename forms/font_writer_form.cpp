#include "forms/font_writer_form.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>

#include "forms/error_handler.h"
#include "forms/font_dialog.h"

namespace pxv {
namespace {

constexpr int kLargestField = 32768;

QSpinBox* Field(int value, QWidget* parent) {
  auto* field = new QSpinBox(parent);
  field->setRange(0, kLargestField);
  field->setValue(value);
  return field;
}

}  // namespace

TForm14::TForm14(TFontDialog& fontDialog)
    : TPxForm(QStringLiteral("アンチエイリアスフォントライター"), 485, 139), fontDialog_(fontDialog) {
  Edit1 = new QLineEdit(this);
  ScrollBox1 = new QScrollArea(this);
  ScrollBox1->setFixedSize(313, 73);
  Label1 = new QLabel(ScrollBox1);
  ScrollBox1->setWidget(Label1);
  SpinEdit1 = Field(9, this);
  SpinEdit2 = Field(0, this);
  SpinEdit3 = Field(0, this);
  Button1 = new QPushButton(QStringLiteral("フォント"), this);
  Button2 = new QPushButton(QStringLiteral("書き込む"), this);

  // Beside the preview, two equal columns take what it leaves of the 485
  // pixels, the position's label on a row of its own, so that every field
  // shows five digits without widening the window.
  auto* side = new QGridLayout;
  side->setSpacing(4);
  side->addWidget(new QLabel(QStringLiteral("サイズ"), this), 0, 0);
  side->addWidget(SpinEdit1, 0, 1);
  side->addWidget(new QLabel(QStringLiteral("描写位置"), this), 1, 0, 1, 2);
  side->addWidget(SpinEdit2, 2, 0);
  side->addWidget(SpinEdit3, 2, 1);
  side->addWidget(Button1, 3, 0);
  side->addWidget(Button2, 3, 1);
  for (int column : {0, 1}) side->setColumnStretch(column, 1);
  for (QWidget* widget : {static_cast<QWidget*>(SpinEdit1), static_cast<QWidget*>(SpinEdit2),
                          static_cast<QWidget*>(SpinEdit3), static_cast<QWidget*>(Button1),
                          static_cast<QWidget*>(Button2)})
    widget->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(4);
  layout->addWidget(Edit1, 0, 0, 1, 2);
  layout->addWidget(ScrollBox1, 1, 0, Qt::AlignTop);
  layout->addLayout(side, 1, 1);
  setFixedSize(485, 139);

  previewFont_.SetSize(SpinEdit1->value());
  ShowPreviewFont();
  connect(Edit1, &QLineEdit::textChanged, this, [this](const QString& text) {
    Label1->setText(text);
    Label1->adjustSize();
  });
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { SpinEdit1Change(); });
  connect(Button1, &QPushButton::clicked, this, [this] { RunCommand([this] { Button1Click(); }); });
  connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
}

TFontWriting TForm14::Writing() const {
  return {Edit1->text().toStdString(), previewFont_, previewFont_.Size(), SpinEdit2->value(), SpinEdit3->value()};
}

void TForm14::PlaceAt(int x, int y) {
  SpinEdit2->setValue(x);
  SpinEdit3->setValue(y);
}

void TForm14::Button1Click() {
  TFontDialog& dialog = fontDialog_;
  dialog.Execute();
  previewFont_ = dialog.Font();
  ShowPreviewFont();
  const QSignalBlocker quiet(SpinEdit1);
  SpinEdit1->setValue(previewFont_.Size());
}

void TForm14::SpinEdit1Change() {
  TFontDialog& dialog = fontDialog_;
  TFont font = dialog.Font();
  font.SetSize(SpinEdit1->value());
  dialog.SetFont(font);
  previewFont_.SetSize(SpinEdit1->value());
  ShowPreviewFont();
}

void TForm14::ShowPreviewFont() {
  Label1->setFont(WidgetFontOf(previewFont_));
  QPalette palette = Label1->palette();
  const TColor c = previewFont_.Color;
  palette.setColor(QPalette::WindowText, QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
  Label1->setPalette(palette);
  Label1->adjustSize();
}

}  // namespace pxv
