#include "forms/image_info_form.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

namespace pxv {
namespace {

QLabel* Label(QWidget* parent, const QString& text, int pixels, const char* name = nullptr) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setPixelSize(pixels);
  label->setFont(font);
  if (name != nullptr) label->setObjectName(QString::fromLatin1(name));
  return label;
}

}  // namespace

TForm9::TForm9()
    : TPxForm(QStringLiteral("画像情報"), 226, 287,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                  Qt::WindowCloseButtonHint) {
  setFixedSize(226, 287);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* panel = new QFrame(this);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  UseDesktopColours(panel);
  outer->addWidget(panel);

  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(12, 8, 12, 8);
  layout->setSpacing(2);
  NameLabel = Label(panel, {}, 16, "NameLabel");
  SizeLabel = Label(panel, {}, 16, "SizeLabel");
  DepthLabel = Label(panel, {}, 16, "DepthLabel");
  FormatLabel = Label(panel, {}, 16, "FormatLabel");
  FormatLabel->setWordWrap(true);
  FormatLabel->setFixedSize(185, 73);
  FormatLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  const std::pair<const char*, QLabel*> rows[] = {
      {"画像名", NameLabel}, {"サイズ", SizeLabel}, {"色数", DepthLabel}, {"データ情報", FormatLabel}};
  for (const auto& [heading, value] : rows) {
    layout->addWidget(Label(panel, QString::fromUtf8(heading), 12));
    layout->addWidget(value);
  }
  layout->addStretch();
  auto* close = new QPushButton(QStringLiteral("閉じる"), panel);
  close->setObjectName(QStringLiteral("CloseButton"));
  close->setPalette(QPalette());
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(close, 0, Qt::AlignHCenter);
}

void TForm9::SetValues(const QString& name, const QString& size, const QString& depth, const QString& format) {
  NameLabel->setText(name);
  SizeLabel->setText(size);
  DepthLabel->setText(depth);
  FormatLabel->setText(format);
}

}  // namespace pxv
