// Under a real window manager, started by the test on a display of its own:
// the drawing palette's place and border, and the main window's shortcuts
// after thumbnail builds. Clicks and
// keys go through the X server, as a user's do.
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <algorithm>

#include "capture/x_connection.h"
#include "forms/drawing_palette_form.h"
#include "forms/file_explorer_form.h"
#include "forms/form_registry.h"
#include "forms/list_viewer_form.h"
#include "running_program.h"

using pxv::Forms;
using pxv::test::TModalAnswer;
using pxv::test::TRunningProgram;

namespace {

void Run(const QString& program, const QStringList& arguments) { QProcess::execute(program, arguments); }
void Key(const QString& keys) { Run(QStringLiteral("xdotool"), {QStringLiteral("key"), keys}); }
// Relative to the widget's own X window, whatever place the window manager gave it.
void ClickAt(QWidget* widget, QPoint at) {
  QWidget* window = widget->window();
  const QPoint inWindow = widget->mapTo(window, at);
  Run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(window->winId()),
                                   QString::number(inWindow.x()), QString::number(inWindow.y()), QStringLiteral("click"),
                                   QStringLiteral("1")});
}

}  // namespace

class WindowManagerTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    for (const char* tool : {"openbox", "xdotool"})
      if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) QSKIP("openbox or xdotool missing");
    QVERIFY(x_.Connected());
    manager_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    QVERIFY(manager_.waitForStarted());
    QVERIFY(QTest::qWaitFor([this] { return !Root32("_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW).empty(); }, 10000));
  }

  void cleanupTestCase() {
    manager_.terminate();
    manager_.waitForFinished();
  }

  // Clicking the palette, then the main window, leaves the palette above it;
  // it is the main window's, and its border has no title bar for buttons.
  void paletteStaysAboveTheMainWindowWithoutButtons() {
    TRunningProgram program;
    pxv::TForm16& palette = *Forms().DrawingPalette;
    const auto paletteId = xcb_window_t(palette.winId()), mainId = xcb_window_t(program.Main().winId());
    QVERIFY(QTest::qWaitFor([&] { return Stacking().size() >= 2; }, 5000));
    ClickAt(palette.SpeedButton(1), {5, 5});
    ClickAt(&program.Main().View(), {100, 100});
    QVERIFY(WaitActive(mainId));
    QTest::qWait(200);
    const std::vector<std::uint32_t> stacking = Stacking();
    const auto place = [&](xcb_window_t id) { return std::find(stacking.begin(), stacking.end(), id) - stacking.begin(); };
    QVERIFY(place(paletteId) > place(mainId));
    QVERIFY(Has(x_.Property32(paletteId, Atom("_NET_WM_STATE"), XCB_ATOM_ATOM), "_NET_WM_STATE_ABOVE"));
    QCOMPARE(x_.Property32(paletteId, Atom("WM_TRANSIENT_FOR"), XCB_ATOM_WINDOW), std::vector<std::uint32_t>{mainId});
    const std::vector<std::uint32_t> allowed = x_.Property32(paletteId, Atom("_NET_WM_ALLOWED_ACTIONS"), XCB_ATOM_ATOM);
    QVERIFY(!Has(allowed, "_NET_WM_ACTION_MAXIMIZE_HORZ") && !Has(allowed, "_NET_WM_ACTION_MAXIMIZE_VERT"));
    // Left, right, top, bottom: the top is as thin as the sides, no title bar.
    const std::vector<std::uint32_t> frame = x_.Property32(paletteId, Atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    QCOMPARE(frame.size(), std::size_t(4));
    QCOMPARE(frame[2], frame[0]);
    // Another application in front: the palette is above the main window only.
    if (QStandardPaths::findExecutable(QStringLiteral("xmessage")).isEmpty()) return;
    QProcess other;
    other.start(QStringLiteral("xmessage"), {QStringLiteral("-name"), QStringLiteral("other"), QStringLiteral("other")});
    QVERIFY(other.waitForStarted());
    const auto aboveNow = [&] {
      return Has(x_.Property32(paletteId, Atom("_NET_WM_STATE"), XCB_ATOM_ATOM), "_NET_WM_STATE_ABOVE");
    };
    QVERIFY(QTest::qWaitFor([&] { return !aboveNow(); }, 5000));
    other.kill();
    other.waitForFinished();
    ClickAt(&program.Main().View(), {100, 100});
    QVERIFY(QTest::qWaitFor(aboveNow, 5000));
  }

  // A modal window opened over the main window is the topmost and the palette
  // gives up its place above, so it never hides the window's buttons; once
  // the window closes the palette is above the main window again.
  void modalWindowsComeAboveThePalette() {
    TRunningProgram program;
    const auto mainId = xcb_window_t(program.Main().winId());
    QVERIFY(WaitActive(mainId));
    // The palette's X window is its window handle's: the hints recreate it.
    const auto paletteId = xcb_window_t(Forms().DrawingPalette->windowHandle()->winId());
    bool above = false, paletteAbove = true;
    TModalAnswer settings([&](QWidget* window) {
      const auto dialogId = xcb_window_t(window->winId());
      if (WaitActive(dialogId)) {
        above = QTest::qWaitFor([&] { return !Stacking().empty() && Stacking().back() == dialogId; }, 3000);
        paletteAbove = Has(x_.Property32(paletteId, Atom("_NET_WM_STATE"), XCB_ATOM_ATOM), "_NET_WM_STATE_ABOVE");
      }
      window->close();
    });
    QTimer::singleShot(0, [&] { program.Main().MenuItem("Settings1")->trigger(); });
    QVERIFY(settings.Wait());
    QVERIFY(above);
    QVERIFY(!paletteAbove);
    QVERIFY(WaitActive(mainId));
    QTRY_VERIFY(Has(x_.Property32(paletteId, Atom("_NET_WM_STATE"), XCB_ATOM_ATOM), "_NET_WM_STATE_ABOVE"));
  }

  // Ctrl+F to a folder, Ctrl+W, Escape, alternating a folder of damaged
  // files and one of photos; after each round every shortcut still works.
  void shortcutsWorkAfterThumbnailBuilds() {
    TRunningProgram program;
    const auto mainId = xcb_window_t(program.Main().winId());
    QTemporaryDir damaged, photos;
    for (int i = 0; i < 6; ++i) {
      QFile file(damaged.filePath(QStringLiteral("d%1.%2").arg(i).arg(i % 2 ? "png" : "jpg")));
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("damaged");
      QImage photo(320, 240, QImage::Format_RGB888);
      photo.fill(QColor(40 * i, 90, 200));
      QVERIFY(photo.save(photos.filePath(QStringLiteral("p%1.jpg").arg(i)), "JPEG"));
    }
    for (int round = 0; round < 4; ++round) {
      const QString folder = round % 2 == 0 ? damaged.path() : photos.path();
      QVERIFY(WaitActive(mainId));
      TModalAnswer choose([&](QWidget* window) {
        if (auto* dialog = qobject_cast<QFileDialog*>(window)) pxv::test::TypeFileName(*dialog, folder);
        else window->close();
      });
      Key(QStringLiteral("ctrl+f"));
      QVERIFY(choose.Wait());
      QCOMPARE(Forms().FileExplorer->Folder(), folder.toStdString());
      QVERIFY(WaitActive(mainId));
      // Escape once the viewer has the keyboard, as a user presses it on
      // the viewer seen in front.
      bool viewerActive = false;
      TModalAnswer viewer([&](QWidget* window) {
        viewerActive = WaitActive(xcb_window_t(window->winId()));
        if (viewerActive) Key(QStringLiteral("Escape"));
        else window->close();
      });
      Key(QStringLiteral("ctrl+w"));
      QVERIFY(viewer.Wait(10000));
      QVERIFY(viewerActive);
      QTRY_VERIFY(!Forms().ListViewer->isVisible());
      for (const char* shortcut : {"ctrl+f", "ctrl+l", "ctrl+w", "ctrl+i"}) {
        QVERIFY(WaitActive(mainId));
        TModalAnswer answer([](QWidget* window) { window->close(); });
        Key(QString::fromLatin1(shortcut));
        QVERIFY2(answer.Wait(), qPrintable(QStringLiteral("round %1: %2").arg(round).arg(shortcut)));
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
      }
    }
  }

 private:
  xcb_atom_t Atom(const char* name) { return x_.Atom(name); }
  std::vector<std::uint32_t> Root32(const char* name, xcb_atom_t type) {
    return x_.Property32(x_.Root(), Atom(name), type);
  }
  std::vector<std::uint32_t> Stacking() { return Root32("_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW); }
  bool Has(const std::vector<std::uint32_t>& atoms, const char* name) {
    return std::find(atoms.begin(), atoms.end(), Atom(name)) != atoms.end();
  }
  // The window manager's active window, as it tells every client.
  bool WaitActive(xcb_window_t window) {
    return QTest::qWaitFor(
        [&] { return Root32("_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW) == std::vector<std::uint32_t>{window}; }, 5000);
  }

  pxv::TXConnection x_;
  QProcess manager_;
};

PIXVANE_GUI_TEST_MAIN(WindowManagerTest)
#include "window_manager_test.moc"
