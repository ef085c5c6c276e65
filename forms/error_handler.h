#pragma once
// The application's general error handler: every failure of a command ends
// here, is shown with its message in an error box, and the program goes on.
#include <QApplication>
#include <exception>
#include <functional>

namespace pxv {

// The error box with the exception's message.
void ShowException(const std::exception& error);

// Runs a command; whatever it throws goes to the general handler, so a failure
// never unwinds through the window system's frames. While a loop holds the
// busy guard (platform/busy_guard.h) the command is refused with a beep.
void RunCommand(const std::function<void()>& command);

// The program's application object: events whose handlers throw reach the
// general handler too.
class TPixvaneApplication : public QApplication {
 public:
  TPixvaneApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace pxv
