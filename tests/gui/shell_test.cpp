// What a user notices first: exact window captions as the X server shows them,
// the grid while the view scrolls, the settings dialog acting on the view, the
// save dialog's filter names and extensions, a narrow main window, and the
// clipboard with an empty picture.
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include "app/picture_file_dialog.h"
#include "app/view_frame.h"
#include "forms/file_list.h"
#include "forms/form_registry.h"
#include "forms/output_settings_form.h"
#include "platform/exceptions.h"
#include "running_program.h"

using pxv::Forms;
using pxv::TBitmap;
using pxv::TPixelFormat;
using pxv::test::Plain;
using pxv::test::SetViewSize;
using pxv::test::TRunningProgram;

namespace {

// The window's title as the X server holds it (_NET_WM_NAME, UTF-8). xprop
// escapes what the caller's locale cannot show, and a bare machine runs in "C".
QString ServerTitle(QWidget& window) {
  QProcess xprop;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
  xprop.setProcessEnvironment(environment);
  xprop.start(QStringLiteral("xprop"), {"-id", QString::number(window.winId()), "-notype", "_NET_WM_NAME"});
  if (!xprop.waitForFinished(5000)) return {};
  const QString line = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
  const qsizetype quote = line.indexOf(QLatin1Char('"'));
  return quote < 0 ? line : line.mid(quote + 1).chopped(1);
}

// Columns of row y that hold a white grid line.
QList<int> GridColumns(const QImage& image, int y) {
  QList<int> columns;
  for (int x = 0; x < image.width(); ++x)
    if (image.pixel(x, y) == 0xFFFFFFFF) columns << x;
  return columns;
}

}  // namespace

class ShellTest : public QObject {
  Q_OBJECT
 private slots:
  void windowTitlesAreExactlyTheCaptions();
  void gridStaysWithTheWindowWhileScrolling();
  void settingsOkFitsThePictureAtOnce();
  void saveDialogShowsEachFilterOnceAndTypedNameTakesItsExtension();
  void narrowWindowCutsTheLastPanels();
  void emptyPictureLeavesTheClipboardAlone();
  void standardDialogsSpeakJapanese();
  void fileNamedAtStartIsTheFirstPictureAndNextGoesOn();
  void dialogsBelongToTheMainWindowAndOpenOverIt();
  void errorBoxShowsAShiftJisNameDecoded();
};

void ShellTest::windowTitlesAreExactlyTheCaptions() {
  TRunningProgram program;
  QTRY_COMPARE(ServerTitle(program.Main()), QStringLiteral("ピクスベイン"));
  QWidget* palette = reinterpret_cast<QWidget*>(Forms().DrawingPalette);
  QTRY_COMPARE(ServerTitle(*palette), QStringLiteral("パレット"));
}

void ShellTest::gridStaysWithTheWindowWhileScrolling() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  main.activateWindow();
  SetViewSize(main, 300, 200);
  main.Document().Picture() = Plain(2000, 2000);
  main.GridClick(2);  // 16 × 16
  main.RedrawView();
  QTest::qWait(200);
  for (int scroll : {5, 25}) {
    main.View().horizontalScrollBar()->setValue(scroll);
    QTest::qWait(200);
    const QList<int> columns = GridColumns(pxv::test::OnScreen(*main.View().viewport()), 7);
    QVERIFY2(columns.size() > 10, qPrintable(QString::number(columns.size())));
    for (qsizetype i = 1; i < columns.size(); ++i) QCOMPARE(columns[i] - columns[i - 1], 16);
    QCOMPARE(columns.first() % 16, 0);
  }
}

void ShellTest::settingsOkFitsThePictureAtOnce() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  SetViewSize(main, 300, 200);
  main.Document().Picture() = Plain(600, 100);
  main.RedrawView();
  QCOMPARE(main.View().PaintBox()->size(), QSize(600, 100));
  for (bool stretch : {true, false}) {
    QVERIFY(pxv::test::RunDialog<pxv::TForm11>(
        [&] { pxv::test::ClickMenuPath(main.menuBar(), {"システム(&S)", "全体の設定"}); },
        [&](pxv::TForm11& settings) {
          settings.CheckBox1->click();
          QCOMPARE(settings.CheckBox1->isChecked(), stretch);
          settings.Button1->click();
        }));
    const pxv::TViewSize fitted = pxv::FittedSize(600, 100, 300, 200);
    QTRY_COMPARE(main.View().PaintBox()->size(), stretch ? QSize(fitted.Width, fitted.Height) : QSize(600, 100));
  }
}

void ShellTest::saveDialogShowsEachFilterOnceAndTypedNameTakesItsExtension() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  main.Document().Picture() = Plain(20, 10);
  QStringList shown;
  QSize size;
  QVERIFY(pxv::test::RunDialog<pxv::TSavePictureDialog>(
      [&] { pxv::test::ClickMenuPath(main.menuBar(), {"システム(&S)", "画像の保存"}); },
      [&](pxv::TSavePictureDialog& dialog) {
        auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        for (int i = 0; i < types->count(); ++i) shown << types->itemText(i);
        size = dialog.size();
        pxv::test::PickListEntry(types, 1);
        pxv::test::TypeFileName(dialog, QStringLiteral("q0"));
      }));
  QCOMPARE(shown, (QStringList{"ビットマップ (*.bmp)", "ジェイペグ(*.JPG)", "ピング(*.PNG)", "マグロ(*.MAG)"}));
  QVERIFY(size.width() >= 800 && size.height() >= 500);
  const QString target = program.Folder() + "/q0.JPG";
  QVERIFY(QFile::exists(target));
  QVERIFY(!QFile::exists(program.Folder() + "/q0.BMP"));
  QCOMPARE(main.StatusText(2), "File-q0.JPG>" + target);
}

void ShellTest::narrowWindowCutsTheLastPanels() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  main.resize(260, main.height());
  QTRY_VERIFY(main.width() <= 300);
  const int widths[] = {150, 50, 300, 50};
  int left = 0;
  for (int panel = 0; panel < 4; ++panel) {
    auto* label = main.statusBar()->findChild<QLabel*>(QStringLiteral("Panel%1").arg(panel));
    QCOMPARE(label->width(), widths[panel]);
    QCOMPARE(label->x(), left);
    left += widths[panel];
  }
}

void ShellTest::emptyPictureLeavesTheClipboardAlone() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
  main.Document().Picture() = TBitmap();
  pxv::test::ClickMenuPath(main.menuBar(), {"編集(&E)", "クリップボード(&C)", "保存する"});
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
}

void ShellTest::standardDialogsSpeakJapanese() {
  TRunningProgram program;
  QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
  QString lookIn;
  QVERIFY(pxv::test::RunDialog<pxv::TOpenPictureDialog>(
      [&] { pxv::test::ClickMenuPath(program.Main().menuBar(), {"システム(&S)", "画像読み込み"}); },
      [&](pxv::TOpenPictureDialog& dialog) {
        lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"))->text();
      }));
  QVERIFY2(!lookIn.contains(QStringLiteral("Look in")), qPrintable(lookIn));
}

namespace {

// The modal window belongs to the main window and opens centred over it.
void CheckPlacedOver(QWidget& window, QWidget& main) {
  QVERIFY(window.windowHandle() != nullptr);
  QCOMPARE(window.windowHandle()->transientParent(), main.windowHandle());
  const QPoint offset = window.frameGeometry().center() - main.frameGeometry().center();
  QVERIFY2(offset.manhattanLength() <= 2, qPrintable(QStringLiteral("%1, %2").arg(offset.x()).arg(offset.y())));
}

}  // namespace

void ShellTest::dialogsBelongToTheMainWindowAndOpenOverIt() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  main.move(420, 260);
  QTRY_COMPARE(main.pos(), QPoint(420, 260));
  QVERIFY(pxv::test::RunDialog<pxv::TForm11>(
      [&] { pxv::test::ClickMenuPath(main.menuBar(), {"システム(&S)", "全体の設定"}); },
      [&](pxv::TForm11& settings) { CheckPlacedOver(settings, main); }));
  // The error box too, when the drawing palette was the active window.
  QWidget* palette = reinterpret_cast<QWidget*>(Forms().DrawingPalette);
  palette->activateWindow();
  bool checked = false;
  pxv::test::TModalAnswer box([&](QWidget* window) {
    CheckPlacedOver(*window, main);
    checked = true;
    window->close();
  });
  pxv::RunCommand([] { throw pxv::Exception("a failure"); });
  QVERIFY(box.Wait());
  QVERIFY(checked);
}

// A name kept as Shift-JIS bytes reads right in the error box.
void ShellTest::errorBoxShowsAShiftJisNameDecoded() {
  TRunningProgram program;
  QString text;
  pxv::test::TModalAnswer box([&](QWidget* window) {
    text = static_cast<QMessageBox*>(window)->text();
    window->close();
  });
  pxv::RunCommand([] { throw pxv::Exception("Cannot create file \"/tmp/\x83\x65\x83X\x83g.BMP\". No space left"); });
  QVERIFY(box.Wait());
  QCOMPARE(text, QStringLiteral("Cannot create file \"/tmp/テスト.BMP\". No space left"));
}

void ShellTest::fileNamedAtStartIsTheFirstPictureAndNextGoesOn() {
  TRunningProgram program;
  pxv::TForm1& main = program.Main();
  QTemporaryDir pictures;
  for (int width : {11, 12, 13}) {
    const std::string name = pictures.filePath(QStringLiteral("p%1").arg(width)).toStdString();
    main.SaveByFormat(name, Plain(width, 5), 0);
  }
  main.OpenStartFile(pictures.filePath(QStringLiteral("p12.BMP")).toStdString());
  QCOMPARE(main.Document().Picture().Width(), 12);
  QCOMPARE(pxv::ExplorerList().SelectedIndex(), 1);
  main.findChild<QToolButton*>(QStringLiteral("NextButton"))->click();
  QCOMPARE(main.Document().Picture().Width(), 13);
}

QTEST_MAIN(ShellTest)
#include "shell_test.moc"
