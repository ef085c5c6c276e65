#include "forms/font_writer_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "forms/spin_edit.h"

namespace pxv {
namespace {

constexpr int kLargestCoordinate = 32768;

}  // namespace

TForm14::TForm14() : TPxForm(QStringLiteral("アンチエイリアスフォントライター"), 485, 139) {
  SpinEdit2 = new TSpinEdit(0, kLargestCoordinate, 0);
  SpinEdit3 = new TSpinEdit(0, kLargestCoordinate, 0);
  WriteButton = new QPushButton(QStringLiteral("書き込む"));
  connect(WriteButton, &QPushButton::clicked, this, &QDialog::accept);

  auto* position = new QHBoxLayout;
  position->addWidget(new QLabel(QStringLiteral("描写位置")));
  position->addWidget(SpinEdit2);
  position->addWidget(SpinEdit3);
  position->addStretch();
  position->addWidget(WriteButton);
  auto* layout = new QGridLayout(this);
  layout->addLayout(position, 1, 0);
  layout->setRowStretch(0, 1);
}

}  // namespace pxv
