// The main window's own commands driven through its menus, keys and buttons:
// the close question, shortcut keys, undo, the grid, the clipboard, the
// window toggles, help, the about box and the general error handler.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>

#include "forms/about_form.h"
#include "forms/drawing_palette_form.h"
#include "forms/file_explorer_form.h"
#include "forms/form_registry.h"
#include "forms/output_settings_form.h"
#include "platform/exceptions.h"
#include "support/pictures.h"
#include "running_program.h"
#include "support/scoped_env.h"

using pxv::Forms;
using pxv::TBitmap;
using pxv::TPixelFormat;
using pxv::test::ClickMenuPath;
using pxv::test::Gradient;
using pxv::test::SamePixels;
using pxv::test::TMessageBoxAnswer;
using pxv::test::TModalAnswer;
using pxv::test::TRunningProgram;

namespace {

QString HelperProgram() { return QStringLiteral(PIXVANE_BINARY_DIR "/tests/gui/clipboard_helper"); }

}  // namespace

class CommandsTest : public QObject {
  Q_OBJECT
 private slots:
  void closeQuestionAnsweredNoKeepsEverything();
  void closeQuestionAnsweredYesEndsTheProgram();
  void exitButtonAsksTheCloseQuestion();
  void duplicateShortcutRunsTheFirstItem_data();
  void duplicateShortcutRunsTheFirstItem();
  void gridItemsSetTheSpacingAndOneCheckMark_data();
  void gridItemsSetTheSpacingAndOneCheckMark();
  void undoTwiceGivesTheSamePicture();
  void undoBeforeAnyChangeKeepsThePicture();
  void clipboardLoadTakesAnotherProgramsPicture();
  void clipboardSaveIsReadByAnotherProgram();
  void clipboardLoadWithoutPictureDoesNothing();
  void windowTogglesFollowVisibility();
  void aboutBoxIsModalAndShowsTheArtwork();
  void settingsDialogIsModal();
  void helpWithoutHelpFileSaysNothing();
  void helpOpensTheHelpFileOfTheStartFolder();
  void failingCommandShowsTheErrorAndTheProgramGoesOn();
  void failingEventHandlerShowsTheError();
};

void CommandsTest::closeQuestionAnsweredNoKeepsEverything() {
  TRunningProgram program;
  program.Main().Document().Picture() = Gradient(30, 20);
  const TBitmap before = program.Main().Document().Picture();
  TMessageBoxAnswer answer(QMessageBox::No);
  QVERIFY(!program.Main().close());
  QVERIFY(answer.Seen());
  QCOMPARE(answer.Text(), QStringLiteral("ピクスベインを終了しますか？"));
  QVERIFY(program.Main().isVisible());
  QVERIFY(SamePixels(program.Main().Document().Picture(), before));
}

void CommandsTest::closeQuestionAnsweredYesEndsTheProgram() {
  TRunningProgram program;
  TMessageBoxAnswer answer(QMessageBox::Yes);
  QTimer::singleShot(0, &program.Main(), [&] { program.Main().close(); });
  QTimer::singleShot(10000, [] { QApplication::exit(1); });
  QCOMPARE(QApplication::exec(), 0);
  QVERIFY(answer.Seen());
  QVERIFY(!program.Main().isVisible());
}

void CommandsTest::exitButtonAsksTheCloseQuestion() {
  TRunningProgram program;
  auto* button = program.Main().findChild<QToolButton*>(QStringLiteral("ExitButton"));
  QVERIFY(button != nullptr);
  TMessageBoxAnswer answer(QMessageBox::No);
  QTest::mouseClick(button, Qt::LeftButton);
  QVERIFY(answer.Wait());
  QCOMPARE(answer.Text(), QStringLiteral("ピクスベインを終了しますか？"));
  QVERIFY(program.Main().isVisible());
}

void CommandsTest::duplicateShortcutRunsTheFirstItem_data() {
  QTest::addColumn<char>("letter");
  QTest::addColumn<QStringList>("items");  // first the one that runs
  QTest::newRow("Ctrl+C") << 'C' << QStringList{"ScreenCapture1", "ClipboardSave1", "ImageInfo1"};
  QTest::newRow("Ctrl+A") << 'A' << QStringList{"Wallpaper1", "ConvertAll1"};
  QTest::newRow("Ctrl+G") << 'G' << QStringList{"PrintSettings1", "Help2"};
}

void CommandsTest::duplicateShortcutRunsTheFirstItem() {
  QFETCH(char, letter);
  QFETCH(QStringList, items);
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  main.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&main));
  // The commands really run: the capture dialog is closed, and the wallpaper
  // goes to a data folder of the test's own, with no desktop tool on PATH.
  TModalAnswer closeDialog([](QWidget* window) { window->close(); });
  pxv::test::TScopedEnv data("XDG_DATA_HOME", (program.Folder() + "/data").toStdString());
  pxv::test::TScopedEnv path("PATH", (program.Folder() + "/no-tools").toStdString());
  const QKeySequence key(QStringLiteral("Ctrl+%1").arg(QChar(letter)));
  std::vector<std::unique_ptr<QSignalSpy>> spies;
  for (const QString& name : items) {
    QAction* item = main.MenuItem(name.toStdString());
    QVERIFY(item != nullptr);
    spies.push_back(std::make_unique<QSignalSpy>(item, &QAction::triggered));
    // Every item shows the key; only the first carries it.
    QVERIFY2(item->text().endsWith('\t' + key.toString(QKeySequence::NativeText)) || item->shortcut() == key,
             qPrintable(item->text()));
  }
  QCOMPARE(main.MenuItem(items[0].toStdString())->shortcut(), key);
  QTest::keyClick(&main, Qt::Key(Qt::Key_A + (letter - 'A')), Qt::ControlModifier);
  QCOMPARE(spies[0]->count(), 1);
  for (std::size_t i = 1; i < spies.size(); ++i) {
    QCOMPARE(spies[i]->count(), 0);
    QVERIFY(main.MenuItem(items[int(i)].toStdString())->shortcut().isEmpty());
  }
}

void CommandsTest::gridItemsSetTheSpacingAndOneCheckMark_data() {
  QTest::addColumn<QStringList>("caption");
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("height");
  QTest::newRow("なし") << QStringList{"なし"} << 0 << 0;
  QTest::newRow("16x16") << QStringList{"16x16"} << 16 << 16;
  QTest::newRow("24x32") << QStringList{"24x32"} << 24 << 32;
  QTest::newRow("32x32") << QStringList{"32x32"} << 32 << 32;
  QTest::newRow("48x48") << QStringList{"48x48"} << 48 << 48;
  QTest::newRow("64x64") << QStringList{"64x64"} << 64 << 64;
  QTest::newRow("96x96") << QStringList{"96x96"} << 96 << 96;
  QTest::newRow("128x128") << QStringList{"128x128"} << 128 << 128;
  QTest::newRow("48x48 then 16x16") << QStringList{"48x48", "16x16"} << 16 << 16;
}

void CommandsTest::gridItemsSetTheSpacingAndOneCheckMark() {
  QFETCH(QStringList, caption);
  QFETCH(int, width);
  QFETCH(int, height);
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  for (const QString& item : caption) ClickMenuPath(main.menuBar(), {"編集(&E)", "罫線", item});
  QCOMPARE(main.GridWidth(), width);
  QCOMPARE(main.GridHeight(), height);
  QStringList checked;
  for (QAction* action : main.MenuItem("Grid1")->menu()->actions())
    if (action->isChecked()) checked << action->text();
  QCOMPARE(checked, QStringList{caption.back()});
}

void CommandsTest::undoTwiceGivesTheSamePicture() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  const TBitmap saved = Gradient(40, 30);
  main.Document().TakeUndoSnapshotOf(saved);
  main.Document().Picture() = Gradient(10, 10);
  for (int i = 0; i < 2; ++i) {
    main.MenuItem("Undo1")->trigger();
    QVERIFY(SamePixels(main.Document().Picture(), saved));
    QVERIFY(SamePixels(main.Document().UndoPicture(), saved));
    main.Document().Picture().SetPixel(0, 0, pxv::clBlue);
  }
  QCOMPARE(main.View().PaintBox()->size(), QSize(40, 30));
}

// With no undo picture yet there is nothing to go back to (the drawing tools
// take no undo copy: emptying the picture would lose every stroke).
void CommandsTest::undoBeforeAnyChangeKeepsThePicture() {
  TRunningProgram program;
  const QSize artwork(program.Main().Document().Picture().Width(), program.Main().Document().Picture().Height());
  QTest::keyClick(&program.Main(), Qt::Key_U, Qt::ControlModifier);
  program.Main().MenuItem("Undo1")->trigger();
  QCOMPARE(QSize(program.Main().Document().Picture().Width(), program.Main().Document().Picture().Height()), artwork);
  QCOMPARE(program.Main().View().PaintBox()->size(), artwork);
}

void CommandsTest::clipboardLoadTakesAnotherProgramsPicture() {
  TRunningProgram program;
  QProcess helper;
  helper.start(HelperProgram(), {"offer", "37", "23"});
  QVERIFY(helper.waitForReadyRead(10000));
  QCOMPARE(helper.readLine().trimmed(), QByteArray("offered"));
  ClickMenuPath(program.Main().menuBar(), {"編集(&E)", "クリップボード(&C)", "読み込む"});
  const TBitmap& picture = program.Main().Document().Picture();
  QCOMPARE(picture.Width(), 37);
  QCOMPARE(picture.Height(), 23);
  // The helper's picture: red = 6x, green = 10y, blue 99.
  for (const QPoint& p : {QPoint(0, 0), QPoint(36, 22), QPoint(12, 7)})
    QCOMPARE(picture.GetPixel(p.x(), p.y()), pxv::TColor(6 * p.x() | (10 * p.y()) << 8 | 99 << 16));
  QCOMPARE(program.Main().View().PaintBox()->size(), QSize(37, 23));
  QVERIFY(program.Main().Document().UndoPicture().Empty());
  helper.kill();
  helper.waitForFinished();
}

void CommandsTest::clipboardSaveIsReadByAnotherProgram() {
  TRunningProgram program;
  program.Main().Document().Picture() = Gradient(31, 17);
  ClickMenuPath(program.Main().menuBar(), {"編集(&E)", "クリップボード(&C)", "保存する"});
  QProcess helper;
  helper.start(HelperProgram(), {"read", "30", "16"});
  // The clipboard is served by this process while the helper reads it.
  QVERIFY(QTest::qWaitFor([&] { return helper.state() == QProcess::NotRunning; }, 10000));
  const QByteArray reply = helper.readAllStandardOutput().trimmed();
  const pxv::TColor corner = program.Main().Document().Picture().GetPixel(30, 16);
  QCOMPARE(reply, QStringLiteral("31x17 %1 %2 %3")
                      .arg(corner & 255)
                      .arg(corner >> 8 & 255)
                      .arg(corner >> 16 & 255)
                      .toLatin1());
}

void CommandsTest::clipboardLoadWithoutPictureDoesNothing() {
  TRunningProgram program;
  QApplication::clipboard()->setText(QStringLiteral("テキストだけ"));
  const TBitmap before = program.Main().Document().Picture();
  program.Main().MenuItem("ClipboardLoad1")->trigger();
  QVERIFY(SamePixels(program.Main().Document().Picture(), before));
}

void CommandsTest::windowTogglesFollowVisibility() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  ClickMenuPath(main.menuBar(), {"表示(&A)", "ファイルエクスプローラー"});
  QVERIFY(Forms().FileExplorer->isVisible());
  QVERIFY(main.MenuItem("FileExplorer1")->isChecked());
  ClickMenuPath(main.menuBar(), {"表示(&A)", "ファイルエクスプローラー"});
  QVERIFY(!Forms().FileExplorer->isVisible());
  QVERIFY(!main.MenuItem("FileExplorer1")->isChecked());
  ClickMenuPath(main.menuBar(), {"表示(&A)", "お絵かきパレット"});
  QVERIFY(!Forms().DrawingPalette->isVisible());
  QVERIFY(!main.MenuItem("DrawingPalette1")->isChecked());
  ClickMenuPath(main.menuBar(), {"表示(&A)", "お絵かきパレット"});
  QVERIFY(Forms().DrawingPalette->isVisible());
  QVERIFY(main.MenuItem("DrawingPalette1")->isChecked());
}

void CommandsTest::aboutBoxIsModalAndShowsTheArtwork() {
  TRunningProgram program;
  TModalAnswer answer([](QWidget* window) { window->close(); });
  QTest::keyClick(&program.Main(), Qt::Key_I, Qt::ControlModifier);
  if (!answer.Seen()) program.Main().MenuItem("About1")->trigger();
  QVERIFY(answer.Seen());
  QCOMPARE(answer.Window(), static_cast<QWidget*>(Forms().About));
  QVERIFY(!Forms().About->isVisible());
}

void CommandsTest::settingsDialogIsModal() {
  TRunningProgram program;
  TModalAnswer answer([](QWidget* window) { window->close(); });
  ClickMenuPath(program.Main().menuBar(), {"システム(&S)", "全体の設定"});
  QVERIFY(answer.Wait());
  QCOMPARE(answer.Window(), static_cast<QWidget*>(Forms().OutputSettings));
}

void CommandsTest::helpWithoutHelpFileSaysNothing() {
  TRunningProgram program;
  TModalAnswer answer([](QWidget* window) { window->close(); });
  ClickMenuPath(program.Main().menuBar(), {"ヘルプ(&H)", "ヘルプ"});
  QTest::qWait(200);
  QVERIFY(!answer.Seen());
  QVERIFY(program.Main().isVisible());
}

namespace {

// Stands in for the desktop's default application of local files.
class TFileOpener : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> Opened;
 public slots:
  void Open(const QUrl& url) { Opened << url; }
};

}  // namespace

void CommandsTest::helpOpensTheHelpFileOfTheStartFolder() {
  TRunningProgram program;
  TFileOpener opener;
  QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "Open");
  // Browsing in the explorer elsewhere does not move where help comes from.
  QTemporaryDir browsed;
  Forms().FileExplorer->SetFolder(browsed.path().toStdString());
  ClickMenuPath(program.Main().menuBar(), {"ヘルプ(&H)", "ヘルプ"});
  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  QCOMPARE(opener.Opened, QList<QUrl>{QUrl::fromLocalFile(program.Folder() + "/HELP.CHM")});
  QCOMPARE(program.Main().StartFolder(), program.Folder().toStdString());
}

void CommandsTest::failingCommandShowsTheErrorAndTheProgramGoesOn() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  // A command of the system menu that fails the way a decoder does.
  QAction* failing = main.MenuItem("System1")->menu()->addAction(QStringLiteral("失敗するコマンド"));
  QObject::connect(failing, &QAction::triggered, &main, [] {
    pxv::RunCommand([] { throw pxv::EInvalidGraphic("Bitmap image is not valid"); });
  });
  TMessageBoxAnswer answer(QMessageBox::Ok);
  ClickMenuPath(main.menuBar(), {"システム(&S)", "失敗するコマンド"});
  QVERIFY(answer.Wait());
  QCOMPARE(answer.Text(), QStringLiteral("Bitmap image is not valid"));
  QCOMPARE(answer.Icon(), QMessageBox::Critical);
  QVERIFY(main.isVisible());
  // The next command runs as usual.
  main.Document().TakeUndoSnapshotOf(Gradient(5, 5));
  ClickMenuPath(main.menuBar(), {"編集(&E)", "戻す"});
  QCOMPARE(main.Document().Picture().Width(), 5);
}

namespace {

class TFailingWidget : public QWidget {
 protected:
  void mousePressEvent(QMouseEvent*) override { throw pxv::EOutOfMemory("Out of memory"); }
};

}  // namespace

void CommandsTest::failingEventHandlerShowsTheError() {
  TRunningProgram program;
  TFailingWidget widget;
  widget.resize(50, 50);
  widget.show();
  QVERIFY(QTest::qWaitForWindowExposed(&widget));
  TMessageBoxAnswer answer(QMessageBox::Ok);
  QTest::mouseClick(&widget, Qt::LeftButton);
  QVERIFY(answer.Wait());
  QCOMPARE(answer.Text(), QStringLiteral("Out of memory"));
  QVERIFY(program.Main().isVisible());
}

PIXVANE_GUI_TEST_MAIN(CommandsTest)
#include "commands_test.moc"
