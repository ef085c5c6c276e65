#include "forms/batch_progress_form.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace pxv {

TBatchProgress::TBatchProgress(QWidget* owner, int count) : QDialog(owner), count_(count) {
  setWindowTitle(QStringLiteral("現在ディレクトリ全変換"));
  setWindowModality(Qt::WindowModal);
  Counter = new QLabel(this);
  FileName = new QLabel(this);
  FileName->setMinimumWidth(320);
  Bar = new QProgressBar(this);
  Bar->setRange(0, count);
  CancelButton = new QPushButton(QStringLiteral("中断"), this);
  CancelButton->setAutoDefault(false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Counter);
  layout->addWidget(FileName);
  layout->addWidget(Bar);
  layout->addWidget(CancelButton, 0, Qt::AlignRight);
  connect(CancelButton, &QPushButton::clicked, this, [this] { cancelled_ = true; });
}

void TBatchProgress::ShowFile(int number, const QString& name) {
  Counter->setText(QStringLiteral("%1 / %2").arg(number).arg(count_));
  FileName->setText(name);
  Bar->setValue(number - 1);
}

// The close box asks for the same as "中断".
void TBatchProgress::closeEvent(QCloseEvent* event) {
  cancelled_ = true;
  event->ignore();
}

}  // namespace pxv
