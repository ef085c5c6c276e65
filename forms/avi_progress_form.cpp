#include "forms/avi_progress_form.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include "platform/busy_guard.h"
#include "platform/fonts.h"

namespace pxv {

TAviProgressForm::TAviProgressForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint) {
  setWindowTitle(QStringLiteral("進行状況"));
  setFont(DefaultFont());
  setFixedSize(200, 80);
  Label1 = new QLabel(QStringLiteral("圧縮ＡＶＩファイル作成中..."), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->move(8, 8);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setGeometry(20, 24, 160, 16);
  Abort1 = new QPushButton(QStringLiteral("中断"), this);
  Abort1->setObjectName(QStringLiteral("Abort1"));
  Abort1->setGeometry(64, 48, 72, 24);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().center() - rect().center());
}

void TAviProgressForm::SetPercent(int percent) {
  ProgressBar1->setValue(percent);
  repaint();
  LetMessagesRun();
}

}  // namespace pxv
