#include "forms/error_handler.h"

#include <QMessageBox>
#include <QString>
#include <cstdlib>
#include <new>
#include <stdexcept>

#include "platform/busy_guard.h"
#include "platform/file_names.h"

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
  // Messages quote file names as their bytes: each name of a quoted path is
  // decoded on its own, so a Shift-JIS name reads right in the box too.
  QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), DisplayPath(error.what()),
                  QMessageBox::Ok, QApplication::activeWindow());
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

namespace {

// The windows speak Japanese whatever the session's language, so the dates in
// file dialogs follow Japanese conventions too. Qt takes the time category
// from the environment when the application starts; LC_ALL would override it,
// so its value moves to LANG, which keeps every other category as it was.
int& WithJapaneseDates(int& argc) {
  if (const char* all = std::getenv("LC_ALL"); all != nullptr && *all != '\0') {
    setenv("LANG", all, 1);
    unsetenv("LC_ALL");
  }
  setenv("LC_TIME", "ja_JP.UTF-8", 1);
  return argc;
}

}  // namespace

TPixvaneApplication::TPixvaneApplication(int& argc, char** argv) : QApplication(WithJapaneseDates(argc), argv) {}

bool TPixvaneApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception&) {
    ShowCurrentException();
    return false;
  }
}

}  // namespace pxv
