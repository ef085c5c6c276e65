// "画像の保存" driven through its menu item, shortcut and tool button: the save
// dialog, the format taken from the chosen filter, the status text, the
// settings of the output settings dialog, and failed saves.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QProcess>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <optional>

#include "app/picture_file_dialog.h"
#include "colour/pxdib.h"
#include "formats/jpeg_writer.h"
#include "forms/file_explorer_form.h"
#include "forms/form_registry.h"
#include "forms/output_settings_form.h"
#include "platform/stream.h"
#include "support/file_size_limit.h"
#include "support/pictures.h"
#include "support/unwritable_folder.h"
#include "running_program.h"

using pxv::Forms;
using pxv::TBitmap;
using pxv::TPixelFormat;
using pxv::TSavePictureDialog;
using pxv::test::ClickMenuPath;
using pxv::test::Gradient;
using pxv::test::TMessageBoxAnswer;
using pxv::test::TModalAnswer;
using pxv::test::TRunningProgram;

namespace {

enum class TSaveBy { Menu, Shortcut, ToolButton };
enum TFilter { fBMP = 1, fJPEG = 2, fPNG = 3, fMAG = 4 };

// Runs the command; while its dialog is open, act works on it.
bool RunSave(TRunningProgram& program, const std::function<void(TSavePictureDialog&)>& act,
             TSaveBy by = TSaveBy::Menu) {
  pxv::TForm1& main = program.Main();
  return pxv::test::RunDialog<TSavePictureDialog>(
      [&] {
        if (by == TSaveBy::Menu) ClickMenuPath(main.menuBar(), {"システム(&S)", "画像の保存"});
        if (by == TSaveBy::Shortcut) pxv::test::PressControlKey(main, Qt::Key_S);
        if (by == TSaveBy::ToolButton) main.findChild<QToolButton*>(QStringLiteral("SaveButton"))->click();
      },
      act);
}

// Picks the filter entry in the list with the keyboard.
void ChooseFilter(TSavePictureDialog& dialog, int filter) {
  auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  QVERIFY(types != nullptr);
  pxv::test::PickListEntry(types, filter - 1);
  QCOMPARE(dialog.FilterIndex(), filter);
}

// Picks the filter entry, types the name and presses Enter, as a user does.
std::function<void(TSavePictureDialog&)> Type(const QString& name, int filter) {
  return [name, filter](TSavePictureDialog& dialog) {
    ChooseFilter(dialog, filter);
    pxv::test::TypeFileName(dialog, name);
  };
}

QStringList FilesIn(const TRunningProgram& program) {
  QStringList names = QDir(program.Folder()).entryList(QDir::Files | QDir::Hidden);
  names.removeAll(QStringLiteral("pxvn.ini"));
  return names;
}

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Bit depth and colour type of a PNG file's header.
std::pair<int, int> PNGDepthAndType(const QByteArray& file) {
  return file.size() > 26 ? std::pair{int(quint8(file[24])), int(quint8(file[25]))} : std::pair{0, 0};
}

}  // namespace

class SaveTest : public QObject {
  Q_OBJECT
 private slots:
  void theDialogOffersTheFourFormats();
  void pngChosenWithABmpNameTypedWritesPNG();
  void aNameWithoutExtensionGetsTheFormatsExtension();
  void bmpShowsNoStatusTextAndReadsBack();
  void anExistingFileIsReplacedWithoutAQuestion();
  void cancellingWritesNothing();
  void thePreviewShowsTheSelectedFile();
  void qualityZeroLeftByCancelInTheSettingsIsUsed();
  void picturesOfEveryDepthAsPNG_data();
  void picturesOfEveryDepthAsPNG();
  void anOutputFormatWithoutSelectionWritesNothing();
  void aFailedSaveShowsTheErrorAndKeepsThePreviousFile_data();
  void aFailedSaveShowsTheErrorAndKeepsThePreviousFile();
};

void SaveTest::theDialogOffersTheFourFormats() {
  TRunningProgram program;
  QStringList filters;
  QString suffix;
  bool confirms = true;
  QVERIFY(RunSave(program, [&](TSavePictureDialog& dialog) {
    filters = dialog.nameFilters();
    suffix = dialog.defaultSuffix();
    confirms = !dialog.testOption(QFileDialog::DontConfirmOverwrite);
    QCOMPARE(dialog.FilterIndex(), 1);
    QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptSave);
    QVERIFY(dialog.testOption(QFileDialog::DontUseNativeDialog));
  }));
  QCOMPARE(filters, (QStringList{"ビットマップ (*.bmp) (*.bmp)", "ジェイペグ(*.JPG) (*.JPG)", "ピング(*.PNG) (*.PNG)",
                                 "マグロ(*.MAG) (*.MAG)"}));
  QCOMPARE(suffix, QStringLiteral("BMP"));
  QVERIFY(!confirms);
}

void SaveTest::pngChosenWithABmpNameTypedWritesPNG() {
  TRunningProgram program;
  program.Main().Document().Picture() = Gradient(20, 10, TPixelFormat::pf24bit);
  QVERIFY(RunSave(program, Type("a.bmp", fPNG), TSaveBy::ToolButton));
  const QString target = program.Folder() + "/a.PNG";
  QCOMPARE(FilesIn(program), QStringList{"a.PNG"});
  QCOMPARE(program.Main().StatusText(2), "File-a.bmp>" + target);
  QCOMPARE(PNGDepthAndType(Contents(target)), (std::pair{8, 2}));
  // The explorer, in that folder since the start, lists the new file at once.
  QCOMPARE(pxv::Forms().FileExplorer->Entries(), std::vector<std::string>{target.toStdString()});
}

void SaveTest::aNameWithoutExtensionGetsTheFormatsExtension() {
  TRunningProgram program;
  QVERIFY(RunSave(program, Type("picture", fJPEG), TSaveBy::Shortcut));
  QCOMPARE(FilesIn(program), QStringList{"picture.JPG"});
  QVERIFY(Contents(program.Folder() + "/picture.JPG").startsWith("\xFF\xD8"));
}

void SaveTest::bmpShowsNoStatusTextAndReadsBack() {
  TRunningProgram program;
  const TBitmap picture = Gradient(13, 7, TPixelFormat::pf8bit);
  program.Main().Document().Picture() = picture;
  const QString before = program.Main().StatusText(2);
  QVERIFY(RunSave(program, Type("cat.png", fBMP)));
  QCOMPARE(FilesIn(program), QStringList{"cat.BMP"});
  QCOMPARE(program.Main().StatusText(2), before);
  pxv::TPxDIB dib;
  dib.LoadFromFile((program.Folder() + "/cat.BMP").toStdString());
  TBitmap back;
  dib.AssignTo(back);
  QCOMPARE(back.BitCount(), 8);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 13; ++x) QCOMPARE(back.GetPixel(x, y), picture.GetPixel(x, y));
}

void SaveTest::anExistingFileIsReplacedWithoutAQuestion() {
  TRunningProgram program;
  QFile old(program.Folder() + "/a.MAG");
  QVERIFY(old.open(QIODevice::WriteOnly));
  old.write("old");
  old.close();
  QVERIFY(RunSave(program, Type("a.MAG", fMAG)));
  QCOMPARE(FilesIn(program), QStringList{"a.MAG"});
  QVERIFY(Contents(program.Folder() + "/a.MAG").startsWith("MAKI02  "));
}

void SaveTest::cancellingWritesNothing() {
  TRunningProgram program;
  const QString before = program.Main().StatusText(2);
  QVERIFY(RunSave(program, [](TSavePictureDialog& dialog) { dialog.reject(); }));
  QVERIFY(FilesIn(program).isEmpty());
  QCOMPARE(program.Main().StatusText(2), before);
}

void SaveTest::thePreviewShowsTheSelectedFile() {
  TRunningProgram program;
  program.Main().Document().Picture() = Gradient(24, 12, TPixelFormat::pf24bit);
  QVERIFY(RunSave(program, Type("shown", fPNG)));
  bool shown = false;
  QVERIFY(RunSave(program, [&](TSavePictureDialog& dialog) {
    ChooseFilter(dialog, fPNG);
    // The list fills in the background; click once the entry is there.
    QTRY_VERIFY(pxv::test::ClickFileEntry(dialog, program.Folder() + "/shown.PNG") &&
                !dialog.Preview()->pixmap().isNull());
    shown = dialog.Preview()->pixmap().width() == 24;
  }));
  QVERIFY(shown);
}

void SaveTest::qualityZeroLeftByCancelInTheSettingsIsUsed() {
  TRunningProgram program;
  const TBitmap picture = Gradient(32, 16, TPixelFormat::pf24bit);
  program.Main().Document().Picture() = picture;
  TModalAnswer settings([](QWidget*) {
    pxv::TForm11& form = *Forms().OutputSettings;
    form.ComboBox1->setFocus();
    QTest::keyClick(form.ComboBox1, Qt::Key_Down);  // "JPEG" enables the quality
    form.SpinEdit1->setFocus();
    form.SpinEdit1->selectAll();
    QTest::keyClick(form.SpinEdit1, Qt::Key_0);
    QTest::mouseClick(form.Button2, Qt::LeftButton);
  });
  ClickMenuPath(program.Main().menuBar(), {"システム(&S)", "全体の設定"});
  QVERIFY(settings.Wait());
  QCOMPARE(program.Main().Settings().BO_ComB(), 0);
  QVERIFY(!QFile::exists(program.Folder() + "/pxvn.ini"));

  QVERIFY(RunSave(program, Type("low.jpg", fJPEG)));
  pxv::TMemoryStream lowest;
  pxv::WriteJPEG(picture, lowest, 0);
  const auto& bytes = lowest.Bytes();
  QCOMPARE(Contents(program.Folder() + "/low.JPG"),
           QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
}

void SaveTest::picturesOfEveryDepthAsPNG_data() {
  QTest::addColumn<TPixelFormat>("format");
  QTest::addColumn<int>("depth");
  QTest::addColumn<int>("colourType");
  QTest::newRow("15 bits") << TPixelFormat::pf15bit << 8 << 2;
  QTest::newRow("16 bits") << TPixelFormat::pf16bit << 8 << 2;
  QTest::newRow("32 bits") << TPixelFormat::pf32bit << 8 << 2;
  QTest::newRow("1 bit") << TPixelFormat::pf1bit << 1 << 3;
}

void SaveTest::picturesOfEveryDepthAsPNG() {
  QFETCH(TPixelFormat, format);
  QFETCH(int, depth);
  QFETCH(int, colourType);
  TRunningProgram program;
  program.Main().Document().Picture() = Gradient(17, 9, format);
  QVERIFY(RunSave(program, Type("p", fPNG)));
  const QByteArray file = Contents(program.Folder() + "/p.PNG");
  QCOMPARE(PNGDepthAndType(file), (std::pair{depth, colourType}));
  // A 1-bit picture keeps its two palette entries.
  if (colourType == 3) QCOMPARE(file.mid(33 + 4, 4), QByteArray("PLTE"));
  if (colourType == 3) QCOMPARE(quint8(file[33 + 3]), quint8(6));
  QCOMPARE(QProcess::execute("pngcheck", {"-q", program.Folder() + "/p.PNG"}), 0);
}

void SaveTest::anOutputFormatWithoutSelectionWritesNothing() {
  // An output format outside the list leaves it without a selection.
  TRunningProgram program(QByteArray("[PXVN]\nBO_TYPE=7\n"));
  QCOMPARE(program.Main().Settings().BO_TYPE(), -1);
  const QString before = program.Main().StatusText(2);
  const std::string written = program.Main().SaveByFormat((program.Folder() + "/x.bmp").toStdString(),
                                                          program.Main().Document().Picture(),
                                                          program.Main().Settings().BO_TYPE());
  QVERIFY(written.empty());
  QVERIFY(FilesIn(program).isEmpty());
  QCOMPARE(program.Main().StatusText(2), before);
}

void SaveTest::aFailedSaveShowsTheErrorAndKeepsThePreviousFile_data() {
  QTest::addColumn<bool>("fullDisk");
  QTest::addColumn<int>("filter");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("message");
  QTest::newRow("folder not writable, PNG") << false << int(fPNG) << "old.PNG" << "Cannot create file";
  QTest::newRow("folder not writable, BMP") << false << int(fBMP) << "old.BMP" << "Cannot create file";
  QTest::newRow("disk full, JPEG") << true << int(fJPEG) << "old.JPG" << "Stream write error";
  QTest::newRow("disk full, MAG") << true << int(fMAG) << "old.MAG" << "Stream write error";
}

void SaveTest::aFailedSaveShowsTheErrorAndKeepsThePreviousFile() {
  QFETCH(bool, fullDisk);
  QFETCH(int, filter);
  QFETCH(QString, name);
  QFETCH(QString, message);
  TRunningProgram program;
  program.Main().Document().Picture() = Gradient(300, 200, TPixelFormat::pf8bit);
  const QString target = program.Folder() + "/" + name;
  QFile old(target);
  QVERIFY(old.open(QIODevice::WriteOnly));
  old.write("previous");
  old.close();

  std::optional<TMessageBoxAnswer> error;
  {
    std::optional<pxv::test::UnwritableFolder> locked;
    std::optional<pxv::FileSizeLimit> limit;
    if (fullDisk) limit.emplace(1000);
    else locked.emplace(program.Folder().toStdString());
    QVERIFY(RunSave(program, [&](TSavePictureDialog& dialog) {
      error.emplace(QMessageBox::Ok);
      Type("old", filter)(dialog);
    }));
    QVERIFY(error->Wait());
  }
  QVERIFY2(error->Text().startsWith(message), qPrintable(error->Text()));
  QCOMPARE(error->Icon(), QMessageBox::Critical);
  QCOMPARE(Contents(target), QByteArray("previous"));
  QCOMPARE(FilesIn(program), QStringList{name});
  QVERIFY(program.Main().isVisible());
}

PIXVANE_GUI_TEST_MAIN(SaveTest)
#include "save_test.moc"
