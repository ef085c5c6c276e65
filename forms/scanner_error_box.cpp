#include "forms/scanner_error_box.h"

#include <QMessageBox>

#include "capture/twain_error.h"

namespace pxv {

void ShowTwainError(const ETwainError& error, QWidget* parent) {
  QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kTwainErrorTitle), QString::fromUtf8(error.what()),
                  QMessageBox::Ok, parent);
  box.setInformativeText(QString::fromUtf8(error.Cause()));
  box.exec();
}

}  // namespace pxv
