// The screen capture dialog, the wallpaper commands and printing, driven
// through the menus of the running program under the X server.
#include <QCheckBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QListWidget>
#include <QMenuBar>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>

#include "capture/wallpaper.h"
#include "forms/picture_printer.h"
#include "forms/screen_capture_form.h"
#include "running_program.h"
#include "support/scoped_env.h"
#include "support/unwritable_folder.h"

using pxv::TBitmap;
using pxv::TColor;
using pxv::TForm10;
using pxv::TPixelFormat;
using pxv::test::ClickMenuPath;
using pxv::test::RunDialog;
using pxv::test::TMessageBoxAnswer;
using pxv::test::TRunningProgram;
using pxv::test::TScopedEnv;

namespace {

const QString kRedTitle = QStringLiteral("キャプチャー試験用の窓「赤」 – 題名は最後まで");

// A plain window of one colour, at an exact place (there is no window
// manager on the test display).
class TColourWindow : public QWidget {
 public:
  TColourWindow(const QRect& geometry, const QColor& colour, const QString& title) {
    setWindowFlag(Qt::Window);
    setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, colour);
    setPalette(palette);
    setWindowTitle(title);
    setGeometry(geometry);
  }
  void ShowNow() {
    show();
    QVERIFY(QTest::qWaitForWindowExposed(this));
  }
};

QSize ScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen->size() * screen->devicePixelRatio();
}

// The row of the choice with that text, or -1.
int RowOf(const QListWidget& list, const QString& text) {
  for (int row = 0; row < list.count(); ++row)
    if (list.item(row)->text() == text) return row;
  return -1;
}

void ClickRow(QListWidget& list, int row) {
  list.scrollToItem(list.item(row));
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
}

// Opens the dialog through the menu; act works on it while it is shown.
bool RunCaptureDialog(pxv::TForm1& main, const std::function<void(TForm10&)>& act) {
  return RunDialog<TForm10>([&] { ClickMenuPath(main.menuBar(), {"システム(&S)", "スクリーンキャプチャー"}); }, act);
}

// A shell script that stands in for a desktop tool.
void WriteTool(const QString& path, const QString& body) {
  QDir().mkpath(QFileInfo(path).path());
  QFile tool(path);
  QVERIFY(tool.open(QIODevice::WriteOnly));
  tool.write(("#!/bin/sh\n" + body + "\n").toUtf8());
  tool.close();
  tool.setPermissions(QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
}

bool Near(TColor a, QColor b, int tolerance = 40) {
  return std::abs(int(a & 0xFF) - b.red()) <= tolerance && std::abs(int(a >> 8 & 0xFF) - b.green()) <= tolerance &&
         std::abs(int(a >> 16 & 0xFF) - b.blue()) <= tolerance;
}

}  // namespace

class CaptureTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void dialogListsTheScreenThenTheVisibleWindowsFrontToBack();
  void wholeScreenLeavesOutTheMainWindowWhenHidden_data();
  void wholeScreenLeavesOutTheMainWindowWhenHidden();
  void chosenWindowIsCopiedAtItsSize();
  void windowClosedBeforeStartKeepsThePictureAndSaysSo();
  void wallpaperCommandsRunTheToolWithThePath();
  void wallpaperWithoutToolSaysSoInTheStatusBar();
  void wallpaperInAReadOnlyDataFolderShowsTheErrorAndRunsNoTool();
  void printingToPdfStretchesThePictureOverOnePage();
  void printingWithoutPrinterShowsTheErrorBox();

 private:
  // A full-screen green window below the program, so that what the main
  // window covers can be told apart.
  std::unique_ptr<TColourWindow> backdrop_;
  std::unique_ptr<TRunningProgram> program_;
  std::unique_ptr<TColourWindow> red_;
  QTemporaryDir folder_;
  std::vector<std::unique_ptr<TScopedEnv>> env_;
};

void CaptureTest::initTestCase() {
  // No print server: a machine's real default printer is never used here.
  env_.push_back(std::make_unique<TScopedEnv>("CUPS_SERVER", (folder_.path() + "/no-cups.sock").toStdString()));
}

void CaptureTest::init() {
  backdrop_ = std::make_unique<TColourWindow>(QRect(QPoint(0, 0), ScreenSize()), Qt::green, QStringLiteral("backdrop"));
  backdrop_->ShowNow();
  program_ = std::make_unique<TRunningProgram>();
  const QRect main = program_->Main().frameGeometry();
  // Beside the main window, clear of it.
  red_ = std::make_unique<TColourWindow>(QRect(main.right() + 40, main.top() + 30, 120, 80), Qt::red, kRedTitle);
  red_->ShowNow();
}

void CaptureTest::cleanup() {
  red_.reset();
  program_.reset();
  backdrop_.reset();
}

void CaptureTest::dialogListsTheScreenThenTheVisibleWindowsFrontToBack() {
  TColourWindow hidden(QRect(10, 10, 30, 30), Qt::blue, QStringLiteral("隠れた窓"));
  hidden.ShowNow();
  hidden.hide();
  const TBitmap before = program_->Main().Document().Picture();
  QVERIFY(RunCaptureDialog(program_->Main(), [&](TForm10& dialog) {
    QCOMPARE(dialog.windowTitle(), QStringLiteral("画面キャプチャー"));
    QCOMPARE(dialog.Label1->text(), QStringLiteral("ＣａｐｔｕｒｅＴｏｏｌ"));
    QCOMPARE(dialog.ListBox1->item(0)->text(), QStringLiteral("全画面を取得する"));
    QCOMPARE(dialog.ListBox1->currentRow(), 0);
    QVERIFY(dialog.CheckBox1->isChecked());
    const int red = RowOf(*dialog.ListBox1, kRedTitle);
    const int backdrop = RowOf(*dialog.ListBox1, QStringLiteral("backdrop"));
    const int main = RowOf(*dialog.ListBox1, program_->Main().windowTitle());
    QVERIFY(red > 0);
    QVERIFY(main > red);  // the red window was shown last
    QVERIFY(backdrop > main);
    QCOMPARE(RowOf(*dialog.ListBox1, QStringLiteral("隠れた窓")), -1);
    QTest::mouseClick(dialog.Button2, Qt::LeftButton);
  }));
  QCOMPARE(program_->Main().Document().Picture().Width(), before.Width());
}

void CaptureTest::wholeScreenLeavesOutTheMainWindowWhenHidden_data() {
  QTest::addColumn<bool>("hide");
  QTest::newRow("hidden") << true;
  QTest::newRow("shown") << false;
}

void CaptureTest::wholeScreenLeavesOutTheMainWindowWhenHidden() {
  QFETCH(bool, hide);
  pxv::TForm1& main = program_->Main();
  QVERIFY(RunCaptureDialog(main, [&](TForm10& dialog) {
    if (!hide) QTest::mouseClick(dialog.CheckBox1, Qt::LeftButton);
    QTest::mouseClick(dialog.Button1, Qt::LeftButton);
  }));
  const TBitmap& picture = main.Document().Picture();
  QCOMPARE(QSize(picture.Width(), picture.Height()), ScreenSize());
  const QRect red = red_->geometry();
  QCOMPARE(picture.GetPixel(red.left(), red.top()), TColor(0x0000FF));
  QCOMPARE(picture.GetPixel(red.right(), red.bottom()), TColor(0x0000FF));
  QCOMPARE(picture.GetPixel(red.right() + 1, red.bottom()), TColor(0x00FF00));
  const QPoint centre = main.geometry().center();
  QCOMPARE(picture.GetPixel(centre.x(), centre.y()) == TColor(0x00FF00), hide);
  QVERIFY(main.isVisible());
}

void CaptureTest::chosenWindowIsCopiedAtItsSize() {
  pxv::TForm1& main = program_->Main();
  QVERIFY(RunCaptureDialog(main, [&](TForm10& dialog) {
    ClickRow(*dialog.ListBox1, RowOf(*dialog.ListBox1, kRedTitle));
    QTest::mouseClick(dialog.Button1, Qt::LeftButton);
  }));
  const TBitmap& picture = main.Document().Picture();
  QCOMPARE(QSize(picture.Width(), picture.Height()), QSize(120, 80));
  for (QPoint p : {QPoint(0, 0), QPoint(119, 79), QPoint(60, 40)}) QCOMPARE(picture.GetPixel(p.x(), p.y()), TColor(0x0000FF));
}

void CaptureTest::windowClosedBeforeStartKeepsThePictureAndSaysSo() {
  pxv::TForm1& main = program_->Main();
  main.Document().Picture() = TBitmap(7, 5, TPixelFormat::pf24bit);
  std::optional<TMessageBoxAnswer> message;
  QVERIFY(RunCaptureDialog(main, [&](TForm10& dialog) {
    ClickRow(*dialog.ListBox1, RowOf(*dialog.ListBox1, kRedTitle));
    red_.reset();
    message.emplace(QMessageBox::Ok);
    QTest::mouseClick(dialog.Button1, Qt::LeftButton);
  }));
  QVERIFY(message->Wait());
  QCOMPARE(message->Text(), QStringLiteral("画面を取得できませんでした。"));
  QCOMPARE(main.Document().Picture().Width(), 7);
  QCOMPARE(main.Document().Picture().Height(), 5);
}

void CaptureTest::wallpaperCommandsRunTheToolWithThePath() {
  const QString dataHome = folder_.path() + "/data home's";
  const QString bin = folder_.path() + "/bin";
  const QString log = folder_.path() + "/log";
  WriteTool(bin + "/plasma-apply-wallpaperimage", "echo \"$@\" >> '" + log + "'");
  TScopedEnv path("PATH", bin.toStdString());
  TScopedEnv data("XDG_DATA_HOME", dataHome.toStdString());
  TScopedEnv desktop("XDG_CURRENT_DESKTOP", "KDE");
  pxv::TForm1& main = program_->Main();
  main.Document().Picture() = TBitmap(6, 4, TPixelFormat::pf8bit);

  ClickMenuPath(main.menuBar(), {"システム(&S)", "壁紙にする"});
  const QString file = dataHome + "/pixvane/pxKABE.bmp";
  QFile written(file);
  QVERIFY(written.open(QIODevice::ReadOnly));
  QCOMPARE(written.readAll().at(28), char(8));  // an 8-bit picture gives an 8-bit file
  main.SetStatusText(2, QString());
  // KDE keeps no session-only wallpaper: the temporary command stores it and says so.
  ClickMenuPath(main.menuBar(), {"システム(&S)", "一時的に壁紙にする"});
  QCOMPARE(main.StatusText(2), pxv::WallpaperStatusText(pxv::TWallpaperOutcome::ShownStored));
  QFile logFile(log);
  QVERIFY(logFile.open(QIODevice::ReadOnly));
  QCOMPARE(QString::fromUtf8(logFile.readAll()), file + "\n" + file + "\n");
}

void CaptureTest::wallpaperWithoutToolSaysSoInTheStatusBar() {
  TScopedEnv path("PATH", (folder_.path() + "/empty").toStdString());
  TScopedEnv data("XDG_DATA_HOME", (folder_.path() + "/data").toStdString());
  TScopedEnv desktop("XDG_CURRENT_DESKTOP", "GNOME");
  ClickMenuPath(program_->Main().menuBar(), {"システム(&S)", "壁紙にする"});
  QCOMPARE(program_->Main().StatusText(2), pxv::WallpaperStatusText(pxv::TWallpaperOutcome::NoTool));
  QVERIFY(QFile::exists(folder_.path() + "/data/pixvane/pxKABE.bmp"));
}

void CaptureTest::wallpaperInAReadOnlyDataFolderShowsTheErrorAndRunsNoTool() {
  const QString data = folder_.path() + "/locked";
  QDir().mkpath(data + "/pixvane");
  // Only the data folder itself refuses writing: the folders above it can be
  // passed through (the lock drops root's rights).
  for (const QString& folder : {folder_.path(), data})
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
  WriteTool(folder_.path() + "/bin2/feh", "touch '" + folder_.path() + "/feh-ran'");
  TScopedEnv path("PATH", (folder_.path() + "/bin2").toStdString());
  TScopedEnv dataHome("XDG_DATA_HOME", data.toStdString());
  TScopedEnv desktop("XDG_CURRENT_DESKTOP", "");
  TMessageBoxAnswer answer(QMessageBox::Ok);
  {
    pxv::test::UnwritableFolder locked((data + "/pixvane").toStdString());
    ClickMenuPath(program_->Main().menuBar(), {"システム(&S)", "壁紙にする"});
    QVERIFY(answer.Wait());
  }
  QVERIFY2(answer.Text().startsWith(QStringLiteral("Cannot create file \"") + data + "/pixvane/pxKABE.bmp\"."),
           qPrintable(answer.Text()));
  QCOMPARE(answer.Icon(), QMessageBox::Critical);
  QVERIFY(!QFile::exists(folder_.path() + "/feh-ran"));
}

void CaptureTest::printingToPdfStretchesThePictureOverOnePage() {
  // A wide picture, red on the left and blue on the right, on a portrait page.
  TBitmap picture(40, 10, TPixelFormat::pf24bit);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 40; ++x) picture.SetPixel(x, y, x < 20 ? TColor(0x0000FF) : TColor(0xFF0000));
  const QString pdf = folder_.path() + "/page.pdf";
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(36, 72, 36, 72),
                                    QPageLayout::Point));
  pxv::PrintPicture(printer, picture, QStringLiteral("赤と青.bmp"));

  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {pdf});
  QVERIFY(info.waitForFinished(10000));
  const QString text = QString::fromUtf8(info.readAllStandardOutput());
  QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Title: +赤と青.bmp\n"))), qPrintable(text));
  QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Pages: +1\n"))), qPrintable(text));

  // At 36 dots per inch a point is half a pixel: the printable area is
  // (18, 36) to (280, 385) on the 298 x 421 page.
  QProcess render;
  render.start(QStringLiteral("pdftoppm"), {"-r", "36", "-png", "-singlefile", pdf, folder_.path() + "/page"});
  QVERIFY(render.waitForFinished(10000));
  const QImage page(folder_.path() + "/page.png");
  QCOMPARE(page.size(), QSize(298, 421));
  struct Sample {
    QPoint At;
    QColor Colour;
  } samples[] = {
      {{21, 39}, Qt::red},    {{140, 200}, Qt::red},   {{21, 382}, Qt::red},    {{160, 200}, Qt::blue},
      {{277, 39}, Qt::blue},  {{277, 382}, Qt::blue},  {{10, 200}, Qt::white},  {{150, 20}, Qt::white},
      {{290, 200}, Qt::white}, {{150, 400}, Qt::white},
  };
  for (const Sample& s : samples) {
    const QColor c = page.pixelColor(s.At);
    QVERIFY2(Near(TColor(c.red() | c.green() << 8 | c.blue() << 16), s.Colour),
             qPrintable(QStringLiteral("%1,%2: %3").arg(s.At.x()).arg(s.At.y()).arg(c.name())));
  }
}

void CaptureTest::printingWithoutPrinterShowsTheErrorBox() {
  TMessageBoxAnswer answer(QMessageBox::Ok);
  ClickMenuPath(program_->Main().menuBar(), {"システム(&S)", "印刷開始"});
  QVERIFY(answer.Wait());
  QCOMPARE(answer.Text(), QStringLiteral("There is no default printer currently selected"));
  QCOMPARE(answer.Icon(), QMessageBox::Critical);
}

PIXVANE_GUI_TEST_MAIN(CaptureTest)
#include "capture_window_test.moc"
