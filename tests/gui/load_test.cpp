// "画像読み込み" and the tool button "開く" through the real main window: the
// open dialog's filter and preview, and what loading does to the working
// picture for the edge cases a user meets.
#include <QDateTime>
#include <QFile>
#include <QFileSystemModel>
#include <QLabel>
#include <QListView>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <functional>

#include "app/picture_file_dialog.h"
#include "running_program.h"

namespace pxv {

using test::ClickFileEntry;
using test::TMessageBoxAnswer;
using test::TModalAnswer;
using test::TRunningProgram;

namespace {

const QString kDualA = QStringLiteral(PIXVANE_BINARY_DIR "/tests/plugins/spi/DualA.SPI");
const QString kData = QStringLiteral(PIXVANE_TEST_DATA);

enum class TOpenBy { Menu, Shortcut, ToolButton };

// Runs the command; while its dialog is open, act works on it and closes it.
bool RunOpen(TRunningProgram& program, const std::function<void(TOpenPictureDialog&)>& act,
             TOpenBy by = TOpenBy::Menu) {
  TForm1& main = program.Main();
  return test::RunDialog<TOpenPictureDialog>(
      [&] {
        if (by == TOpenBy::Menu) main.MenuItem("LoadPic1")->trigger();
        if (by == TOpenBy::Shortcut) test::PressControlKey(main, Qt::Key_L);
        if (by == TOpenBy::ToolButton) main.findChild<QToolButton*>(QStringLiteral("OpenButton"))->click();
      },
      act);
}

// Chooses the file as the user would, by typing its name and pressing Enter.
std::function<void(TOpenPictureDialog&)> Choose(const QString& path) {
  return [path](TOpenPictureDialog& dialog) { test::TypeFileName(dialog, path); };
}

QString CopyInto(const TRunningProgram& program, const QString& source, const QString& name) {
  const QString target = program.Folder() + QLatin1Char('/') + name;
  QFile::copy(source, target);
  return target;
}

QString WriteInto(const TRunningProgram& program, const QString& name, const QByteArray& bytes) {
  QFile file(program.Folder() + QLatin1Char('/') + name);
  file.open(QIODevice::WriteOnly);
  file.write(bytes);
  return file.fileName();
}

// This process's peak resident memory since the last reset (the kernel's
// high-water mark, which a write of 5 to clear_refs sets back to the current size).
void ResetPeakMemory() {
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}
long PeakKilobytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  status.open(QIODevice::ReadOnly);
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
  return -1;
}

QStringList VisibleNames(TOpenPictureDialog& dialog) {
  auto* model = dialog.findChild<QFileSystemModel*>();
  QStringList names;
  if (model == nullptr) return names;
  const QModelIndex folder = model->index(dialog.directory().absolutePath());
  for (int row = 0; row < model->rowCount(folder); ++row) names << model->index(row, 0, folder).data().toString();
  names.sort();
  return names;
}

}  // namespace

class LoadTest : public QObject {
  Q_OBJECT

 private slots:
  void FilterStringsBecomeNameFilters() {
    QCOMPARE(NameFiltersOf(QStringLiteral("標準画像形式|*.BMP;*.JPG|AllType   [*.*]|*.*|Two|*.a; *.b|")),
             (QStringList{QStringLiteral("標準画像形式 (*.BMP *.JPG)"), QStringLiteral("AllType   [*.*] (*)"),
                          QStringLiteral("Two (*.a *.b)")}));
    QVERIFY(NameFiltersOf(QString()).isEmpty());
  }

  void TheFilterListsTheStandardFormatsThenThePlugIns() {
    TRunningProgram program(std::nullopt, {kDualA});
    QCOMPARE(program.Main().OpenDialogFilter(),
             QStringLiteral("標準画像形式|*.BMP;*.JPG;*.PNG;*.MAG|AllType   [*.*]|*.*|GIF file   [*.GIF]|*.GIF|"));
    QStringList filters, selected;
    QVERIFY(RunOpen(program, [&](TOpenPictureDialog& dialog) {
      filters = dialog.nameFilters();
      selected << dialog.selectedNameFilter();
    }));
    // The dialog shows each description with its runs of spaces simplified.
    QCOMPARE(filters, (QStringList{QStringLiteral("標準画像形式 (*.BMP *.JPG *.PNG *.MAG)"),
                                   QStringLiteral("AllType [*.*] (*)"), QStringLiteral("GIF file [*.GIF] (*.GIF)")}));
    // Only the description is shown, as the masks are part of it or of no use to the reader.
    QCOMPARE(selected, QStringList{QStringLiteral("標準画像形式")});
  }

  void ShippedPlugInsAreListedAndOpen() {
    QStringList files;
    for (const char* name :
         {"DDS", "GIF", "HEIF", "ICO", "JP2", "JXL", "MAG", "PCX", "PNM", "PSD", "TGA", "TIFF", "WEBP", "XYZ"})
      files << QStringLiteral(PIXVANE_BINARY_DIR "/%1.SPI").arg(QLatin1String(name));
    TRunningProgram program(std::nullopt, files);
    for (const char* format : {"DirectDraw Surface   [*.DDS]", "Truevision TGA   [*.TGA;*.VDA;*.ICB;*.VST]",
                               "Tagged Image File Format   [*.TIF;*.TIFF]", "WebP image   [*.WEBP]",
                               "XYZ file   [*.XYZ]", "[*.MAG]", "Windows icon   [*.ICO;*.CUR]", "ZSoft PCX   [*.PCX]",
                               "Portable anymap   [*.PBM;*.PGM;*.PPM;*.PNM;*.PAM]", "Photoshop document   [*.PSD]",
                               "GIF image   [*.GIF]", "HEIF/AVIF image   [*.HEIC;*.HEIF;*.AVIF]",
                               "JPEG 2000 image   [*.JP2;*.J2K;*.J2C;*.JPC]", "JPEG XL image   [*.JXL]"})
      QVERIFY2(program.Main().OpenDialogFilter().contains(QLatin1String(format)), format);
    const QString corpus = QStringLiteral(PIXVANE_SOURCE_DIR "/tests/fuzz/corpus/");
    for (const QString& file : {corpus + "tga_decoder/tga1.tga", corpus + "dds_decoder/dxt1.dds",
                                kData + QStringLiteral("/gif/swirl.gif")}) {
      program.Main().Document().Picture() = TBitmap();
      QVERIFY(RunOpen(program, Choose(CopyInto(program, file, QFileInfo(file).fileName()))));
      QCOMPARE(program.Main().Document().Picture().Width(), 37);
      QCOMPARE(program.Main().Document().Picture().Height(), 23);
    }
  }

  void MasksIgnoreCase() {
    TRunningProgram program;
    WriteInto(program, QStringLiteral("lower.bmp"), "x");
    WriteInto(program, QStringLiteral("UPPER.Png"), "x");
    WriteInto(program, QStringLiteral("notes.txt"), "x");
    QStringList names;
    QVERIFY(RunOpen(program, [&](TOpenPictureDialog& dialog) {
      QTRY_COMPARE_WITH_TIMEOUT(VisibleNames(dialog).size(), 2, 3000);
      names = VisibleNames(dialog);
    }));
    QCOMPARE(names, (QStringList{QStringLiteral("UPPER.Png"), QStringLiteral("lower.bmp")}));
  }

  // The windows are Japanese whatever the session's language: so are the dates.
  void TheDialogShowsDatesTheJapaneseWay() {
    TRunningProgram program;
    QFile file(WriteInto(program, QStringLiteral("dated.bmp"), "x"));
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime(QDate(2001, 2, 3), QTime(4, 5)), QFileDevice::FileModificationTime));
    file.close();
    QString date;
    QVERIFY(RunOpen(program, [&](TOpenPictureDialog& dialog) {
      QTRY_COMPARE_WITH_TIMEOUT(VisibleNames(dialog).size(), 1, 3000);
      auto* model = dialog.findChild<QFileSystemModel*>();
      date = model->index(model->index(file.fileName()).row(), 3, model->index(program.Folder())).data().toString();
    }));
    QVERIFY2(date.startsWith(QStringLiteral("2001/02/03")), qPrintable(date));
  }

  void ThePreviewShowsTheSelectedFile() {
    TRunningProgram program;
    const QString png = CopyInto(program, kData + QStringLiteral("/pngsuite/basn2c08.png"), QStringLiteral("a.png"));
    const QString bad = WriteInto(program, QStringLiteral("bad.png"), "not a picture");
    bool shown = false, clearedForBad = false;
    QVERIFY(RunOpen(program, [&](TOpenPictureDialog& dialog) {
      QTRY_VERIFY(VisibleNames(dialog).contains(QStringLiteral("bad.png")));
      QVERIFY(ClickFileEntry(dialog, png));
      QTRY_VERIFY(!dialog.Preview()->pixmap().isNull());
      shown = dialog.Preview()->pixmap().width() == 32;
      QVERIFY(ClickFileEntry(dialog, bad));
      QTRY_VERIFY(dialog.Preview()->pixmap().isNull());
      clearedForBad = true;
    }));
    QVERIFY(shown);
    QVERIFY(clearedForBad);
    QCOMPARE(program.Main().Document().Picture().Width(), 400);  // cancelled: the artwork stays
  }

  void OpeningLoadsTheChosenFile_data() {
    QTest::addColumn<int>("by");
    QTest::newRow("menu") << int(TOpenBy::Menu);
    QTest::newRow("Ctrl+L") << int(TOpenBy::Shortcut);
    QTest::newRow("tool button 開く") << int(TOpenBy::ToolButton);
  }
  void OpeningLoadsTheChosenFile() {
    QFETCH(int, by);
    TRunningProgram program;
    const QString jpeg = CopyInto(program, kData + QStringLiteral("/jpeg/grey.jpg"), QStringLiteral("photo.JPG"));
    const QString status = program.Main().StatusText(0);
    QVERIFY(RunOpen(program, Choose(jpeg), TOpenBy(by)));
    QCOMPARE(program.Main().Document().Picture().Width(), 32);
    QCOMPARE(program.Main().Document().Picture().PixelFormat(), TPixelFormat::pf8bit);
    QCOMPARE(program.Main().StatusText(0), status);
  }

  void ASidewaysPhotographOpensUprightUnlessOrientIsOff_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("no settings file") << QByteArray() << 48 << 32;
    QTest::newRow("Orient=0") << QByteArray("[PXVN]\nOrient=0\n") << 32 << 48;
  }
  void ASidewaysPhotographOpensUprightUnlessOrientIsOff() {
    // Stored 32 x 48 with EXIF orientation 6: seen upright it is 48 x 32.
    QFETCH(QByteArray, settings);
    QFETCH(int, width);
    QFETCH(int, height);
    TRunningProgram program(settings.isEmpty() ? std::nullopt : std::optional<QByteArray>(settings));
    const QString jpeg = CopyInto(program, kData + QStringLiteral("/orientation/6.jpg"), QStringLiteral("phone.jpg"));
    QVERIFY(RunOpen(program, Choose(jpeg)));
    QCOMPARE(program.Main().Document().Picture().Width(), width);
    QCOMPARE(program.Main().Document().Picture().Height(), height);
  }

  void FilesThatLoadNothingLeaveThePictureSilently_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("missing file") << QStringLiteral("gone.png") << QByteArray();
    QTest::newRow("no plug-in reads it") << QStringLiteral("data.xyz") << QByteArray("nothing");
  }
  void FilesThatLoadNothingLeaveThePictureSilently() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    TRunningProgram program(std::nullopt, {kDualA});
    const QString path = content.isEmpty() ? program.Folder() + QLatin1Char('/') + name
                                           : WriteInto(program, name, content);
    std::optional<TMessageBoxAnswer> box;
    QVERIFY(RunOpen(program, [&](TOpenPictureDialog& dialog) {
      box.emplace(QMessageBox::Ok);
      Choose(path)(dialog);
    }));
    QVERIFY(!box->Wait(300));
    QCOMPARE(program.Main().Document().Picture().Width(), 400);
    QCOMPARE(program.Main().Document().Picture().Height(), 200);
  }

  void AFileWithoutExtensionGoesToThePlugIns() {
    TRunningProgram program(std::nullopt, {kDualA});
    const QString path = WriteInto(program, QStringLiteral("picture"), "GIF89ax");
    QVERIFY(RunOpen(program, Choose(path)));
    QCOMPARE(program.Main().Document().Picture().Width(), 2);
    QCOMPARE(program.Main().Document().Picture().GetPixel(0, 0), RGB(255, 0, 0));
  }

  void ADamagedFileShowsTheDecodersMessage() {
    TRunningProgram program;
    const QString path = CopyInto(program, kData + QStringLiteral("/jpeg/damaged.jpg"), QStringLiteral("damaged.jpg"));
    std::optional<TMessageBoxAnswer> box;
    QVERIFY(RunOpen(program, [&](TOpenPictureDialog& dialog) {
      box.emplace(QMessageBox::Ok);
      Choose(path)(dialog);
    }));
    QVERIFY(box->Wait());
    QCOMPARE(box->Text(), QStringLiteral("Bogus Huffman table definition"));
    QCOMPARE(program.Main().Document().Picture().Width(), 400);
  }

  // A few bytes that declare a picture over any machine's budget: refused at
  // once, and this process's peak memory grows by little meanwhile.
  void AHostileFileIsRefusedInLittleMemory_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("progressive JPEG") << QStringLiteral("progressive_65500x65500.jpg")
                                      << QStringLiteral("Image too big: 65500 x 65500 pixels");
    QTest::newRow("RLE4 BMP") << QStringLiteral("rle4_100000x100000.bmp")
                              << QStringLiteral("Image too big: 100000 x 100000 pixels");
    QTest::newRow("RLE8 BMP") << QStringLiteral("rle8_100000x100000.bmp")
                              << QStringLiteral("Image too big: 100000 x 100000 pixels");
  }
  void AHostileFileIsRefusedInLittleMemory() {
    QFETCH(QString, name);
    QFETCH(QString, message);
    TRunningProgram program;
    const QString path = CopyInto(program, kData + QStringLiteral("/hostile/") + name, name);
    const TBitmap before = program.Main().Document().Picture();
    ResetPeakMemory();
    const long peakBefore = PeakKilobytes();
    std::optional<TMessageBoxAnswer> box;
    QVERIFY(RunOpen(program, [&](TOpenPictureDialog& dialog) {
      box.emplace(QMessageBox::Ok);
      Choose(path)(dialog);
    }));
    QVERIFY(box->Wait());
    QCOMPARE(box->Text(), message);
    const TBitmap& after = program.Main().Document().Picture();
    QCOMPARE(after.Width(), before.Width());
    QCOMPARE(after.PixelFormat(), before.PixelFormat());
    QVERIFY(std::equal(after.Bits(), after.Bits() + after.DataSize(), before.Bits(), before.Bits() + before.DataSize()));
    const long grown = PeakKilobytes() - peakBefore;
    qInfo("peak memory grew by %ld KB", grown);
    QVERIFY2(grown <= 50 * 1024, qPrintable(QString::number(grown)));
  }
};

}  // namespace pxv

PIXVANE_GUI_TEST_MAIN(pxv::LoadTest)
#include "load_test.moc"
