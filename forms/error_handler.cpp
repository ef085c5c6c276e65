#include "forms/error_handler.h"

#include <QMessageBox>
#include <QString>
#include <new>
#include <stdexcept>

#include "platform/busy_guard.h"

namespace pxv {
namespace {

// Inside a catch block: shows the exception being handled.
void ShowCurrentException() {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    ShowException(std::runtime_error("Out of memory"));
  } catch (const std::exception& error) {
    ShowException(error);
  }
}

}  // namespace

void ShowException(const std::exception& error) {
  QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(),
                  QString::fromUtf8(error.what()), QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}

void RunCommand(const std::function<void()>& command) {
  if (TBusyGuard::Active()) {
    QApplication::beep();
    return;
  }
  try {
    command();
  } catch (const std::exception&) {
    ShowCurrentException();
  }
}

TPixvaneApplication::TPixvaneApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TPixvaneApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception&) {
    ShowCurrentException();
    return false;
  }
}

}  // namespace pxv
