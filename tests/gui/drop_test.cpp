// Files dropped onto the real main window: listed in the explorer in name
// order, loaded in turn, converted beside their sources with the setting on,
// and nothing written for a file that did not decode.
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <cstdio>
#include <fstream>

#include "forms/bitmap_image.h"
#include "forms/bmp_reduction_form.h"
#include "forms/file_explorer_form.h"
#include "forms/form_registry.h"
#include "platform/busy_guard.h"
#include "running_program.h"

namespace pxv {

using test::TRunningProgram;

namespace {

const QByteArray kConvertToPng = "[PXVN]\nDrag=1\nBO_TYPE=2\n";

void WritePicture(const QString& path, int width, const char* format) {
  QImage image(width, 4, QImage::Format_RGB888);
  image.fill(Qt::darkCyan);
  QVERIFY(image.save(path, format));
}

// Drops the files onto the main window as the file manager does; whether the
// window took them.
bool DropUrls(TForm1& main, const QList<QUrl>& urls) {
  QMimeData data;
  data.setUrls(urls);
  const QPoint at = main.centralWidget()->geometry().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(&main, &enter);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(&main, &drop);
  return enter.isAccepted() && drop.isAccepted();
}

bool Drop(TForm1& main, const QStringList& paths) {
  QList<QUrl> urls;
  for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
  return DropUrls(main, urls);
}

// The report of a file the drop did not convert.
QString NotConverted(const QTemporaryDir& folder, const char* source, const char* target) {
  return folder.filePath(source) + ": 変換先 " + folder.filePath(target) + " は他の変換元と重なるため未変換";
}

bool WaitForTheRun() {
  return QTest::qWaitFor([] { return !TBusyGuard::Active(); }, 10000);
}

// The files of the folder in byte order.
QStringList Files(const QString& folder) {
  QStringList names = QDir(folder).entryList(QDir::Files);
  names.sort();
  return names;
}

}  // namespace

class DropTest : public QObject {
  Q_OBJECT

 private slots:
  void ConvertsInNameOrderAndWritesNothingForAnUndecodedFile() {
    TRunningProgram program(kConvertToPng);
    QTemporaryDir folder;
    WritePicture(folder.filePath("A.bmp"), 1, "BMP");
    WritePicture(folder.filePath("b.png"), 2, "PNG");
    WritePicture(folder.filePath("c.jpg"), 3, "JPEG");
    WritePicture(folder.filePath("x.gif"), 4, "PNG");  // no plug-in is loaded to read it
    TForm1& main = program.Main();
    QVERIFY(Drop(main, {folder.filePath("c.jpg"), folder.filePath("x.gif"), folder.filePath("b.png"),
                        folder.filePath("A.bmp")}));
    // The handler returned before the loop ran; a second drop is refused.
    QVERIFY(TBusyGuard::Active());
    QVERIFY(!Drop(main, {folder.filePath("b.png")}));
    QVERIFY(WaitForTheRun());
    QVERIFY(Forms().FileExplorer->isVisible());
    QCOMPARE(Forms().FileExplorer->Entries(),
             (std::vector<std::string>{folder.filePath("A.bmp").toStdString(), folder.filePath("b.png").toStdString(),
                                       folder.filePath("c.jpg").toStdString(), folder.filePath("x.gif").toStdString()}));
    QCOMPARE(Files(folder.path()),
             (QStringList{"A.PNG", "A.bmp", "b.PNG", "b.png", "c.PNG", "c.jpg", "x.gif"}));
    // c.jpg came last: it is the working picture.
    QCOMPARE(main.Document().Picture().Width(), 3);
    QImage converted(folder.filePath("A.PNG"), "PNG");
    QCOMPARE(converted.width(), 1);
  }

  void ReducesBeforeConvertingWithTheColourSetting() {
    TRunningProgram program(QByteArray("[PXVN]\nDrag=1\nColor=1\nBO_TYPE=2\n"));
    QTemporaryDir folder;
    QImage image(40, 30, QImage::Format_RGB888);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) image.setPixel(x, y, qRgb(x * 6, y * 8, (x * y) % 256));
    QVERIFY(image.save(folder.filePath("a.bmp"), "BMP"));
    QVERIFY(Drop(program.Main(), {folder.filePath("a.bmp")}));
    QVERIFY(WaitForTheRun());
    QCOMPARE(program.Main().Document().Picture().BitCount(), 8);
    QCOMPARE(program.Main().Document().UndoPicture().BitCount(), 24);
    QCOMPARE(QImage(folder.filePath("a.PNG"), "PNG").format(), QImage::Format_Indexed8);
  }

  void WithoutConversionOnlyLoads() {
    TRunningProgram program;
    QTemporaryDir folder;
    WritePicture(folder.filePath("b.png"), 2, "PNG");
    WritePicture(folder.filePath("A.bmp"), 1, "BMP");
    QVERIFY(Drop(program.Main(), {folder.filePath("b.png"), folder.filePath("A.bmp"), folder.filePath("gone.bmp")}));
    QVERIFY(WaitForTheRun());
    QCOMPARE(Files(folder.path()), (QStringList{"A.bmp", "b.png"}));
    QCOMPARE(program.Main().Document().Picture().Width(), 2);
    // The list holds full paths now; "次へ" opens them as they are.
    program.Main().findChild<QToolButton*>(QStringLiteral("NextButton"))->click();
    QCOMPARE(program.Main().StatusText(0), QStringLiteral("A.bmp"));
    QCOMPARE(program.Main().Document().Picture().Width(), 1);
  }

  // a.png would become a.BMP, which is another dropped file: it is kept, and
  // the report names the file not converted and the one it would replace.
  void NeverWritesOverAnotherDroppedFile() {
    TRunningProgram program(QByteArray("[PXVN]\nDrag=1\nBO_TYPE=0\n"));
    QTemporaryDir folder;
    WritePicture(folder.filePath("a.BMP"), 5, "BMP");
    WritePicture(folder.filePath("a.png"), 6, "PNG");
    test::TMessageBoxAnswer answer(QMessageBox::Ok);
    QVERIFY(Drop(program.Main(), {folder.filePath("a.BMP"), folder.filePath("a.png")}));
    QVERIFY(answer.Wait());
    QCOMPARE(answer.Text(), NotConverted(folder, "a.png", "a.BMP"));
    QVERIFY(WaitForTheRun());
    QCOMPARE(QImage(folder.filePath("a.BMP"), "BMP").width(), 5);
  }

  // p.bmp and p.jpg both become p.PNG: the first in the list's order writes
  // it, and the other is reported in the same words.
  void WritesOneTargetOnceAndReportsTheOther() {
    TRunningProgram program(kConvertToPng);
    QTemporaryDir folder;
    WritePicture(folder.filePath("p.jpg"), 7, "JPEG");
    WritePicture(folder.filePath("p.bmp"), 8, "BMP");
    test::TMessageBoxAnswer answer(QMessageBox::Ok);
    QVERIFY(Drop(program.Main(), {folder.filePath("p.jpg"), folder.filePath("p.bmp")}));
    QVERIFY(answer.Wait());
    QCOMPARE(answer.Text(), NotConverted(folder, "p.jpg", "p.PNG"));
    QVERIFY(WaitForTheRun());
    QCOMPARE(Files(folder.path()), (QStringList{"p.PNG", "p.bmp", "p.jpg"}));
    QCOMPARE(QImage(folder.filePath("p.PNG"), "PNG").width(), 8);
  }

  // A name of Shift-JIS bytes is converted under its bytes, and the status
  // text names it decoded.
  void ShiftJisNameIsShownDecodedWhileConverting() {
    TRunningProgram program(kConvertToPng);
    QTemporaryDir folder;
    const QByteArray name = "File-\x83\x65\x83\x58\x83\x67";  // "File-テスト" in Shift-JIS
    const QByteArray source = QFile::encodeName(folder.path()) + "/" + name + ".png";
    WritePicture(folder.filePath("plain.png"), 3, "PNG");
    QVERIFY(std::rename(QFile::encodeName(folder.filePath("plain.png")).constData(), source.constData()) == 0);
    QVERIFY(DropUrls(program.Main(), {QUrl::fromEncoded("file://" + source.toPercentEncoding("/"))}));
    QVERIFY(WaitForTheRun());
    QVERIFY(std::ifstream((QFile::encodeName(folder.path()) + "/" + name + ".PNG").constData()).good());
    QCOMPARE(program.Main().StatusText(2),
             QStringLiteral("File-File-テスト.png>") + folder.path() + QStringLiteral("/File-テスト.PNG"));
  }

  void DamagedFileStopsTheRunWithItsMessage() {
    TRunningProgram program(kConvertToPng);
    QTemporaryDir folder;
    QFile damaged(folder.filePath("a.png"));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a png");
    damaged.close();
    WritePicture(folder.filePath("b.bmp"), 2, "BMP");
    test::TMessageBoxAnswer answer(QMessageBox::Ok);
    QVERIFY(Drop(program.Main(), {folder.filePath("a.png"), folder.filePath("b.bmp")}));
    QVERIFY(answer.Wait());
    QCOMPARE(answer.Text(), QStringLiteral("Not PNG Image"));
    QVERIFY(WaitForTheRun());
    QCOMPARE(Files(folder.path()), (QStringList{"a.png", "b.bmp"}));
  }

  // With the colour-count check on, each dropped file's BMP goes through the
  // reduction dialog, which previews and writes that file's own picture.
  void BMPConversionsGoThroughTheReductionDialog() {
    TRunningProgram program(QByteArray("[PXVN]\nDrag=1\nBMPChk=1\nBO_TYPE=0\n"));
    QTemporaryDir folder;
    WritePicture(folder.filePath("a.png"), 3, "PNG");
    WritePicture(folder.filePath("b.png"), 7, "PNG");
    QList<int> previewWidths;
    QTimer answer;
    answer.setInterval(20);
    connect(&answer, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<TForm2*>(QApplication::activeModalWidget());
      if (dialog == nullptr || !dialog->isVisible() || dialog->Image2->Picture().Empty()) return;
      previewWidths << dialog->Image2->Picture().Width();
      // 8 bits, then 1 bit (straight there: the RLE choices in between do not
      // fit pictures this small and would each show their error).
      dialog->ComboBox1->setCurrentIndex(previewWidths.size() == 1 ? 1 : 5);
      QTest::mouseClick(dialog->Button1, Qt::LeftButton);
    });
    answer.start();
    QVERIFY(Drop(program.Main(), {folder.filePath("b.png"), folder.filePath("a.png")}));
    QVERIFY(WaitForTheRun());
    QCOMPARE(previewWidths, (QList<int>{3, 7}));
    QCOMPARE(Files(folder.path()), (QStringList{"a.BMP", "a.png", "b.BMP", "b.png"}));
    QImage a(folder.filePath("a.BMP"), "BMP"), b(folder.filePath("b.BMP"), "BMP");
    QCOMPARE(a.width(), 3);
    QCOMPARE(a.depth(), 8);
    QCOMPARE(b.width(), 7);
    QCOMPARE(b.depth(), 1);
  }

  void NameThatIsNotUtf8SurvivesTheDrop() {
    QMimeData data;
    data.setUrls({QUrl::fromEncoded("file:///tmp/%89%E6%91%9C%20x.bmp")});
    QCOMPARE(DroppedPaths(data), std::vector<std::string>{"/tmp/\x89\xe6\x91\x9c x.bmp"});
  }
};

}  // namespace pxv

PIXVANE_GUI_TEST_MAIN(pxv::DropTest)
#include "drop_test.moc"
