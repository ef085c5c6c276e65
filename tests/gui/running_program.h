#pragma once
// Test fixture: the whole program started in a fresh start folder, with the
// helpers that answer its modal boxes.
#include <QByteArray>
#include <QFileDialog>
#include <QImage>
#include <QMenuBar>
#include <QMessageBox>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "app/main_window.h"
#include "app/startup.h"
#include "forms/error_handler.h"

class QComboBox;

namespace pxv::test {

class TRunningProgram {
 public:
  // Starts the program with the given pxvn.ini contents in its start folder
  // (no settings file when there are none) and copies of the given files
  // beside it, and waits for the main window.
  explicit TRunningProgram(std::optional<QByteArray> settings = std::nullopt, const QStringList& files = {});
  ~TRunningProgram();

  TForm1& Main();
  const TProgramWindows& Windows() const { return *windows_; }
  QString Folder() const { return folder_.path(); }

 private:
  QTemporaryDir folder_;
  QString previousFolder_;
  std::unique_ptr<TProgramWindows> windows_;
};

// A picture of one colour (green by default), for the view's tests.
TBitmap Plain(int width, int height, TPixelFormat format = TPixelFormat::pf24bit, TColor colour = 0x008000);

// Resizes the main window so that its scroll box is width × height.
void SetViewSize(TForm1& main, int width, int height);

// What the X screen shows of the widget now, one image pixel per screen
// pixel; no repaint is asked for, so a part left unpainted shows as it is.
// A drawing palette covering the widget is hidden first.
QImage OnScreen(QWidget& widget);

// Whether a screen image shows a white stroke on black through `at` (a
// column when beside is (1, 0), a row when it is (0, 1)) as the view shows a
// stroke through the picture pixel that view pixel stands for: as the larger
// part of the view pixel (enlarged) or at least as much as beside it (shrunk:
// one picture pixel is less than a view pixel).
bool ShowsStrokeAt(const QImage& screen, QPoint at, QPoint beside);

// Clicks an item of the menu bar, the way a user opens a menu and picks it.
void ClickMenuPath(QMenuBar* bar, const QStringList& path);

// The captions of the window's buttons, check boxes and labels, the entries of
// its drop-down lists and the values its spin boxes can take that are wider
// than the place the widget gives them: each as "text (needed > room)".
QStringList CutTexts(const QWidget& window);

// Picks the entry of a drop-down list with the keyboard, as a user does.
void PickListEntry(QComboBox* combo, int index);

// Clicks the file's entry in the list of a file dialog, as the user selects it.
bool ClickFileEntry(QFileDialog& dialog, const QString& path);

// Types the name into a file dialog and presses Enter, as a user does.
void TypeFileName(QFileDialog& dialog, const QString& name);

// Watches for the next modal window; when one of type Box appears, records its
// text and closes it with `answer`.
class TModalAnswer {
 public:
  explicit TModalAnswer(std::function<void(QWidget*)> answer);
  // Waits until a modal window was answered; false after the timeout.
  bool Wait(int milliseconds = 5000);
  bool Seen() const { return seen_; }
  QWidget* Window() const { return window_; }

 private:
  QTimer timer_;
  bool seen_ = false;
  QWidget* window_ = nullptr;
};

// Runs start; while the dialog of type Dialog that it opens is shown, act
// works on it, and the dialog is cancelled if act leaves it open. Any other
// modal window is closed. False when no such dialog came.
template <class Dialog>
bool RunDialog(const std::function<void()>& start, const std::function<void(Dialog&)>& act) {
  bool handled = false;
  TModalAnswer answer([&](QWidget* window) {
    auto* dialog = qobject_cast<Dialog*>(window);
    if (dialog == nullptr) {
      window->close();
      return;
    }
    act(*dialog);
    handled = true;
    if (dialog->isVisible()) dialog->reject();
  });
  start();
  return answer.Wait() && handled;
}

// Presses Ctrl plus the key on the window once it is active.
void PressControlKey(QWidget& window, Qt::Key key);

// Answers the next message box with the button and keeps its text.
class TMessageBoxAnswer {
 public:
  explicit TMessageBoxAnswer(QMessageBox::StandardButton button);
  bool Wait(int milliseconds = 5000) { return modal_.Wait(milliseconds); }
  bool Seen() const { return modal_.Seen(); }
  QString Text() const { return text_; }
  QMessageBox::Icon Icon() const { return icon_; }

 private:
  QString text_;
  QMessageBox::Icon icon_ = QMessageBox::NoIcon;
  TModalAnswer modal_;
};

}  // namespace pxv::test

// A test program over the real program: its application object, its title
// and fonts, then the Qt Test class.
#define PIXVANE_GUI_TEST_MAIN(TestClass)             \
  int main(int argc, char** argv) {                  \
    pxv::TPixvaneApplication application(argc, argv); \
    pxv::InitialiseApplication();                    \
    TestClass test;                                  \
    return QTest::qExec(&test, argc, argv);          \
  }
