// "ＢＭＰの減色設定" opened by the BMP saves with the colour-count check on:
// from the save command and from the main window's saving routine (the road
// of the drop and batch conversions), the preview, the six depths written and
// read back by the BMP reader and by Pillow, and failed saves.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <random>
#include <set>

#include "app/picture_file_dialog.h"
#include "colour/pxdib.h"
#include "forms/bitmap_image.h"
#include "forms/bmp_reduction_form.h"
#include "forms/form_registry.h"
#include "forms/output_settings_form.h"
#include "support/pictures.h"
#include "running_program.h"

using pxv::Forms;
using pxv::TBitmap;
using pxv::TColor;
using pxv::TForm2;
using pxv::TPixelFormat;
using pxv::test::ClickMenuPath;
using pxv::test::ColoursOf;
using pxv::test::Noise;
using pxv::test::TRunningProgram;

namespace {

// Debian's interpreter, which carries python3-pil.
constexpr char kPython[] = "/usr/bin/python3";

void CheckColourCount(bool on) {
  pxv::TSettingsValues values;
  values.bmpChk = on;
  Forms().OutputSettings->SetValues(values);
}

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

quint32 Le32(const QByteArray& bytes, int at) {
  return quint32(quint8(bytes[at])) | quint32(quint8(bytes[at + 1])) << 8 | quint32(quint8(bytes[at + 2])) << 16 |
         quint32(quint8(bytes[at + 3])) << 24;
}

TBitmap ReadBack(const QString& path) {
  pxv::TPxDIB dib;
  dib.LoadFromFile(path.toStdString());
  TBitmap back;
  dib.AssignTo(back);
  return back;
}

// Every pixel as Pillow reads the file: "RRGGBB" words, row by row.
QStringList PillowPixels(const QString& path) {
  QProcess python;
  python.start(kPython, {"-c",
                         "import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1]).convert('RGB')\n"
                         "print(' '.join('%02X%02X%02X' % im.getpixel((x, y))"
                         " for y in range(im.height) for x in range(im.width)))",
                         path});
  if (!python.waitForFinished(20000) || python.exitCode() != 0) return {"Pillow failed: " + python.readAllStandardError()};
  return QString::fromLatin1(python.readAllStandardOutput()).simplified().split(' ', Qt::SkipEmptyParts);
}

QStringList PixelWords(const TBitmap& picture) {
  QStringList words;
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) {
      const TColor c = picture.GetPixel(x, y);
      words << QString::asprintf("%02X%02X%02X", pxv::GetRValue(c), pxv::GetGValue(c), pxv::GetBValue(c));
    }
  return words;
}

// Saves through the main window's routine; while the dialog is open, act works
// on it. The path written, or empty.
std::string SaveThroughTheDialog(TRunningProgram& program, const TBitmap& picture, const QString& name,
                                 const std::function<void(TForm2&)>& act) {
  std::string written = "not run";
  const bool opened = pxv::test::RunDialog<TForm2>(
      [&] { written = program.Main().SaveByFormat((program.Folder() + "/" + name).toStdString(), picture, 0); },
      act);
  return opened ? written : "no dialog";
}

void Choose(TForm2& dialog, int index) {
  pxv::test::PickListEntry(dialog.ComboBox1, index);
  QCOMPARE(dialog.ComboBox1->currentIndex(), index);
}

}  // namespace

class BMPReductionTest : public QObject {
  Q_OBJECT
 private slots:
  void theDialogHasItsChoices();
  void theSaveCommandOpensItAndWritesTheChosenDepth();
  void cancellingWritesNothing();
  void everyDepthIsWrittenAndReadBack_data();
  void everyDepthIsWrittenAndReadBack();
  void rleOnNoiseShowsTheErrorWritesNothingAndStaysOpen();
  void eachOpeningPreviewsItsOwnPicture();
  void aRememberedChoiceThatFailsSaysSoInThePreview();
};

void BMPReductionTest::theDialogHasItsChoices() {
  TRunningProgram program;
  TForm2& dialog = *Forms().BMPReduction;
  QCOMPARE(dialog.windowTitle(), QStringLiteral("ＢＭＰの減色設定"));
  QStringList items;
  for (int i = 0; i < dialog.ComboBox1->count(); ++i) items << dialog.ComboBox1->itemText(i);
  QCOMPARE(items, (QStringList{"24Bitフルカラー", "8Bit２５６カラー", "8Bit２５６カラー圧縮", "4Bit１６カラー",
                               "4Bit１６カラー圧縮", "1Bit２カラー"}));
  QCOMPARE(dialog.ComboBox1->currentIndex(), 0);
  QCOMPARE(dialog.Button1->text(), QStringLiteral("保存"));
  QCOMPARE(dialog.Button2->text(), QStringLiteral("キャンセル"));
}

void BMPReductionTest::theSaveCommandOpensItAndWritesTheChosenDepth() {
  TRunningProgram program;
  CheckColourCount(true);
  program.Main().Document().Picture() = pxv::test::HundredColours(40, 30, 8);
  std::optional<pxv::test::TModalAnswer> reduction;
  QVERIFY(pxv::test::RunDialog<pxv::TSavePictureDialog>(
      [&] { ClickMenuPath(program.Main().menuBar(), {"システム(&S)", "画像の保存"}); },
      [&](pxv::TSavePictureDialog& dialog) {
        // The reduction dialog follows once the file dialog has closed.
        reduction.emplace([&](QWidget* window) {
          auto* form = qobject_cast<TForm2*>(window);
          if (form == nullptr) {
            window->close();
            return;
          }
          Choose(*form, 1);
          QTest::mouseClick(form->Button1, Qt::LeftButton);
        });
        pxv::test::TypeFileName(dialog, "cat.png");
      }));
  QVERIFY(reduction->Wait());
  const QString target = program.Folder() + "/cat.BMP";
  QTRY_VERIFY(QFile::exists(target));
  const TBitmap back = ReadBack(target);
  QCOMPARE(back.PixelFormat(), TPixelFormat::pf8bit);
  // The dialog's method merges the two colours of each 5-6-5 cell.
  QCOMPARE(int(ColoursOf(back).size()), 50);
}

void BMPReductionTest::cancellingWritesNothing() {
  TRunningProgram program;
  CheckColourCount(true);
  const std::string written = SaveThroughTheDialog(program, pxv::test::HundredColours(40, 30, 8), "a.bmp", [](TForm2& dialog) {
    QTest::mouseClick(dialog.Button2, Qt::LeftButton);
  });
  QCOMPARE(written, std::string());
  QVERIFY(!QFile::exists(program.Folder() + "/a.BMP"));
}

void BMPReductionTest::everyDepthIsWrittenAndReadBack_data() {
  QTest::addColumn<int>("choice");
  QTest::addColumn<int>("bits");
  QTest::addColumn<int>("compression");
  QTest::newRow("24 bits") << 0 << 24 << 0;
  QTest::newRow("8 bits") << 1 << 8 << 0;
  QTest::newRow("8 bits RLE") << 2 << 8 << 1;
  QTest::newRow("4 bits") << 3 << 4 << 0;
  QTest::newRow("4 bits RLE") << 4 << 4 << 2;
  QTest::newRow("1 bit") << 5 << 1 << 0;
}

void BMPReductionTest::everyDepthIsWrittenAndReadBack() {
  QFETCH(int, choice);
  QFETCH(int, bits);
  QFETCH(int, compression);
  TRunningProgram program;
  CheckColourCount(true);
  TBitmap picture = pxv::test::HundredColours(41, 30, 8);  // odd width: the pad nibble of RLE4
  for (int x = 0; x < 10; ++x) picture.SetPixel(x, 3, pxv::clWhite);
  TBitmap preview;
  const std::string written = SaveThroughTheDialog(program, picture, "depth.bmp", [&](TForm2& dialog) {
    Choose(dialog, choice);
    preview = dialog.Image2->Picture();
    QTest::mouseClick(dialog.Button1, Qt::LeftButton);
  });
  const QString target = program.Folder() + "/depth.BMP";
  QCOMPARE(written, target.toStdString());
  const QByteArray file = Contents(target);
  QCOMPARE(int(quint8(file[28])), bits);
  QCOMPARE(Le32(file, 30), quint32(compression));

  const TBitmap back = ReadBack(target);
  QCOMPARE(back.BitCount(), bits);
  QCOMPARE(PixelWords(back), PixelWords(preview));
  QCOMPARE(PillowPixels(target), PixelWords(back));
  if (bits == 1) {
    // The key colour: white stays white, everything else is black.
    QCOMPARE(back.GetPixel(5, 3), pxv::clWhite);
    QCOMPARE(ColoursOf(back), (std::set<TColor>{pxv::clBlack, pxv::clWhite}));
  }
}

void BMPReductionTest::rleOnNoiseShowsTheErrorWritesNothingAndStaysOpen() {
  TRunningProgram program;
  CheckColourCount(true);
  const QString target = program.Folder() + "/noise.BMP";
  QFile old(target);
  QVERIFY(old.open(QIODevice::WriteOnly));
  old.write("old");
  old.close();
  QString previewError, saveError;
  bool openAfterwards = false;
  const std::string written = SaveThroughTheDialog(program, Noise(64, 48), "noise.jpg", [&](TForm2& dialog) {
    {
      pxv::test::TMessageBoxAnswer box(QMessageBox::Ok);
      Choose(dialog, 2);
      QVERIFY(box.Wait());
      previewError = box.Text();
    }
    pxv::test::TMessageBoxAnswer box(QMessageBox::Ok);
    QTest::mouseClick(dialog.Button1, Qt::LeftButton);
    QVERIFY(box.Wait());
    saveError = box.Text();
    openAfterwards = dialog.isVisible();
  });
  QCOMPARE(previewError, QStringLiteral("Convert8BitRGBTo8BitRLE: Compression Failed"));
  QCOMPARE(saveError, previewError);
  QVERIFY(openAfterwards);
  QCOMPARE(written, std::string());
  QCOMPARE(Contents(target), QByteArray("old"));
  QCOMPARE(QDir(program.Folder()).entryList(QDir::Files | QDir::Hidden), (QStringList{"noise.BMP"}));
}

void BMPReductionTest::eachOpeningPreviewsItsOwnPicture() {
  TRunningProgram program;
  CheckColourCount(true);
  const TBitmap first = pxv::test::HundredColours(40, 30, 8);
  TBitmap second(30, 20, TPixelFormat::pf24bit);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) second.SetPixel(x, y, x < 15 ? pxv::RGB(200, 0, 0) : pxv::RGB(0, 0, 200));
  SaveThroughTheDialog(program, first, "first.bmp", [](TForm2& dialog) { Choose(dialog, 3); });
  TBitmap preview;
  int choice = -1;
  SaveThroughTheDialog(program, second, "second.bmp", [&](TForm2& dialog) {
    choice = dialog.ComboBox1->currentIndex();
    QTRY_VERIFY(!dialog.Image2->Picture().Empty());
    preview = dialog.Image2->Picture();
  });
  QCOMPARE(choice, 3);  // the choice persists from one use to the next
  QCOMPARE(preview.PixelFormat(), TPixelFormat::pf4bit);
  QCOMPARE(preview.Width(), 30);
  QCOMPARE(ColoursOf(preview), (std::set<TColor>{pxv::RGB(200, 0, 0), pxv::RGB(0, 0, 200)}));
}

// RLE 8 remembered from a flat picture, then a picture of noise that it cannot
// compress: the dialog opens (no error box before it) and its preview says
// that choice fails for this picture; another choice then previews.
void BMPReductionTest::aRememberedChoiceThatFailsSaysSoInThePreview() {
  TRunningProgram program;
  CheckColourCount(true);
  SaveThroughTheDialog(program, pxv::test::Filled(40, 30, pxv::RGB(10, 120, 200)), "flat.bmp",
                       [](TForm2& dialog) { Choose(dialog, 2); });
  bool shownFirst = false, failureShown = false, previewAfterwards = false;
  QString failure;
  const std::string written = SaveThroughTheDialog(program, Noise(64, 48), "noise.jpg", [&](TForm2& dialog) {
    shownFirst = QApplication::activeModalWidget() == &dialog;
    failureShown = QTest::qWaitFor([&] { return dialog.PreviewFailure->isVisible(); }, 2000);
    failure = dialog.PreviewFailure->text();
    QVERIFY(dialog.Image2->Picture().Empty());
    Choose(dialog, 1);
    previewAfterwards = !dialog.Image2->Picture().Empty() && !dialog.PreviewFailure->isVisible();
  });
  QCOMPARE(written, std::string());  // answered, not a box
  QVERIFY(shownFirst);
  QVERIFY(failureShown);
  QCOMPARE(failure, QStringLiteral("この画像は「8Bit２５６カラー圧縮」にできません"));
  QVERIFY(previewAfterwards);
}

PIXVANE_GUI_TEST_MAIN(BMPReductionTest)
#include "bmp_reduction_test.moc"
