// The file explorer through the real windows: choosing a folder, clicking
// files, stepping with "戻る"/"次へ", the masks, names that are not UTF-8, and
// the files that go to the desktop's default action.
#include <QBuffer>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <fstream>

#include "forms/file_explorer_form.h"
#include "forms/form_registry.h"
#include "forms/image_info_form.h"
#include "running_program.h"

namespace pxv {

using test::TRunningProgram;

namespace {

TForm15& Explorer() { return *Forms().FileExplorer; }
QListWidget* FileList() { return Explorer().findChild<QListWidget*>(QStringLiteral("FileListBox1")); }

// A BMP whose width tells which file it is.
void WritePicture(const QString& path, int width) {
  QImage image(width, 3, QImage::Format_RGB32);
  image.fill(Qt::red);
  QVERIFY(image.save(path, "BMP"));
}

void WriteBytes(const QByteArray& path, const QByteArray& bytes = "x") {
  QFile file(QFile::decodeName(path));
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

QStringList ListedNames() {
  QStringList names;
  for (int row = 0; row < FileList()->count(); ++row) names << FileList()->item(row)->text();
  return names;
}

void ClickEntry(int row) {
  QListWidget* list = FileList();
  const QRect rect = list->visualItemRect(list->item(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

void Press(TForm1& main, const char* button) {
  main.findChild<QToolButton*>(QString::fromLatin1(button))->click();
}

// Stands in for the desktop's default application of local files.
class TFileOpener : public QObject {
  Q_OBJECT
 public:
  TFileOpener() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
  ~TFileOpener() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
  QList<QUrl> Opened;
 public slots:
  void Open(const QUrl& url) { Opened << url; }
};

}  // namespace

class ExplorerTest : public QObject {
  Q_OBJECT

 private slots:
  void DirectoryCommandMovesTheExplorerWithoutShowingIt() {
    TRunningProgram program;
    QTemporaryDir folder;
    WritePicture(folder.filePath("b.JPG"), 1);  // a name the standard mask lists (not decoded as JPEG)
    WriteBytes(QFile::encodeName(folder.filePath("a.jpeg")));
    WritePicture(folder.filePath("C.bmp"), 2);
    WritePicture(folder.filePath("a.png"), 3);
    QVERIFY(QDir(folder.path()).mkdir("sub"));
    const bool chose = test::RunDialog<QFileDialog>(
        [&] { test::PressControlKey(program.Main(), Qt::Key_F); },
        [&](QFileDialog& dialog) { test::TypeFileName(dialog, folder.path()); });
    QVERIFY(chose);
    QCOMPARE(Explorer().Folder(), folder.path().toStdString());
    QVERIFY(!Explorer().isVisible());
    // "標準画像形式" is chosen: a.jpeg is not one of its masks; the order ignores case.
    QCOMPARE(ListedNames(), (QStringList{"a.png", "b.JPG", "C.bmp"}));
    QCOMPARE(Explorer().Entries().front(), folder.filePath("a.png").toStdString());
    auto* folders = Explorer().findChild<QListWidget*>(QStringLiteral("DirectoryListBox1"));
    QVERIFY(folders->item(folders->count() - 1)->text().endsWith("sub"));
    // "AllType   [*.*]" lists every file.
    auto* types = Explorer().findChild<QComboBox*>(QStringLiteral("FilterComboBox1"));
    QCOMPARE(types->currentText(), QStringLiteral("標準画像形式"));
    Explorer().show();
    test::PickListEntry(types, 1);
    QCOMPARE(ListedNames(), (QStringList{"a.jpeg", "a.png", "b.JPG", "C.bmp"}));
    // A double click on a subfolder moves there, keeping the chosen mask.
    QVERIFY(QTest::qWaitForWindowExposed(&Explorer()));
    const QRect sub = folders->visualItemRect(folders->item(folders->count() - 1));
    // The first click of a double click comes as a click of its own.
    QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, sub.center());
    QTest::mouseDClick(folders->viewport(), Qt::LeftButton, {}, sub.center());
    QCOMPARE(Explorer().Folder(), folder.filePath("sub").toStdString());
    QCOMPARE(Explorer().Count(), 0);
    QCOMPARE(types->currentIndex(), 1);
    // The volume box shows the volume of the folder; choosing it again goes
    // back to the folder last shown there.
    auto* drives = Explorer().findChild<QComboBox*>(QStringLiteral("DriveComboBox1"));
    QCOMPARE(drives->itemText(0), QStringLiteral("/"));
    QVERIFY(drives->currentIndex() >= 0);
    test::PickListEntry(drives, drives->currentIndex());
    QCOMPARE(Explorer().Folder(), folder.filePath("sub").toStdString());
  }

  void PlugInMaskListsMayHaveSpaces() {
    TRunningProgram program;
    QTemporaryDir folder;
    WritePicture(folder.filePath("x.pic"), 1);
    WritePicture(folder.filePath("y.pi"), 1);
    WritePicture(folder.filePath("z.bmp"), 1);
    Explorer().SetFolder(folder.path().toStdString());
    Explorer().SetFilter(QStringLiteral("標準画像形式|*.BMP|PI [*.pi]|*.pi; *.pic|"));
    auto* types = Explorer().findChild<QComboBox*>(QStringLiteral("FilterComboBox1"));
    Explorer().show();
    test::PickListEntry(types, 1);
    QCOMPARE(ListedNames(), (QStringList{"x.pic", "y.pi"}));
  }

  // What other commands see of the list, and Select opening as a click does.
  void FileListInterfaceSelectsAndOpens() {
    TRunningProgram program;
    QTemporaryDir folder;
    WritePicture(folder.filePath("b.bmp"), 2);
    WritePicture(folder.filePath("A.bmp"), 1);
    Explorer().SetFolder(folder.path().toStdString());
    TFileList& list = ExplorerList();
    QCOMPARE(list.Folder(), folder.path().toStdString());
    QCOMPARE(list.Entries(), (std::vector<std::string>{folder.filePath("A.bmp").toStdString(),
                                                       folder.filePath("b.bmp").toStdString()}));
    QCOMPARE(list.SelectedIndex(), -1);
    list.Select(1);
    QCOMPARE(list.SelectedIndex(), 1);
    QCOMPARE(program.Main().StatusText(0), QStringLiteral("b.bmp"));
    QCOMPARE(program.Main().Document().Picture().Width(), 2);
  }

  void ClickingAFileDescribesAndOpensIt() {
    TRunningProgram program;
    QTemporaryDir folder;
    WritePicture(folder.filePath("one.BMP"), 7);
    Explorer().SetFolder(folder.path().toStdString());
    Explorer().show();
    QVERIFY(QTest::qWaitForWindowExposed(&Explorer()));
    ClickEntry(0);
    TForm1& main = program.Main();
    QCOMPARE(main.StatusText(0), QStringLiteral("one.BMP"));
    QCOMPARE(main.StatusText(1), QStringLiteral(".BMP"));
    QCOMPARE(main.StatusText(2), folder.path() + "/");
    QCOMPARE(main.Document().Picture().Width(), 7);
    QCOMPARE(Explorer().SelectedIndex(), 0);
  }

  // "戻る"/"次へ" wrap around, with the explorer hidden, from each start.
  void StepsWrapAround_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("expected");
    QTest::newRow("none, next") << 0 << -1 << "NextButton" << -1;
    QTest::newRow("none, previous") << 0 << -1 << "PreviousButton" << -1;
    QTest::newRow("one, next") << 1 << 0 << "NextButton" << 0;
    QTest::newRow("one, previous") << 1 << 0 << "PreviousButton" << 0;
    QTest::newRow("last, next") << 3 << 2 << "NextButton" << 0;
    QTest::newRow("first, previous") << 3 << 0 << "PreviousButton" << 2;
    QTest::newRow("nothing selected, next") << 3 << -1 << "NextButton" << 0;
    QTest::newRow("nothing selected, previous") << 3 << -1 << "PreviousButton" << 2;
    QTest::newRow("middle, next") << 3 << 1 << "NextButton" << 2;
  }
  void StepsWrapAround() {
    QFETCH(int, count);
    QFETCH(int, selected);
    QFETCH(QString, button);
    QFETCH(int, expected);
    TRunningProgram program;
    QTemporaryDir folder;
    for (int i = 0; i < count; ++i) WritePicture(folder.filePath(QStringLiteral("p%1.bmp").arg(i)), 10 + i);
    Explorer().SetFolder(folder.path().toStdString());
    Explorer().SetSelectedIndex(selected);
    TForm1& main = program.Main();
    const int widthBefore = main.Document().Picture().Width();
    Press(main, button.toLatin1().constData());
    QCOMPARE(Explorer().SelectedIndex(), expected);
    if (expected < 0) {
      for (int panel = 0; panel < 3; ++panel) QCOMPARE(main.StatusText(panel), QString());
      QCOMPARE(main.Document().Picture().Width(), widthBefore);
    } else {
      QCOMPARE(main.StatusText(0), QStringLiteral("p%1.bmp").arg(expected));
      QCOMPARE(main.Document().Picture().Width(), 10 + expected);
    }
  }

  // The neighbours decoded ahead while a picture is shown: steps at reading
  // pace and quick ones end on the right picture, the undo picture stays the
  // one a load leaves, and a neighbour rewritten after it was decoded is read
  // again.
  void StepsTakeTheNeighboursDecodedAhead() {
    TRunningProgram program;
    QTemporaryDir folder;
    for (int i = 0; i < 10; ++i) WritePicture(folder.filePath(QStringLiteral("p%1.bmp").arg(i)), 10 + i);
    Explorer().SetFolder(folder.path().toStdString());
    TForm1& main = program.Main();
    main.Document().TakeUndoSnapshot();
    const int undoWidth = main.Document().UndoPicture().Width();
    for (int step = 0; step < 10; ++step) {
      Press(main, "NextButton");
      QCOMPARE(main.Document().Picture().Width(), 10 + step);
      QCOMPARE(main.StatusText(0), QStringLiteral("p%1.bmp").arg(step));
      QTest::qWait(30);  // reading pace: the neighbours get decoded
    }
    QCOMPARE(main.Document().UndoPicture().Width(), undoWidth);
    for (int step = 0; step < 10; ++step) Press(main, "NextButton");  // faster than decoding
    QCOMPARE(Explorer().SelectedIndex(), 9);
    QCOMPARE(main.Document().Picture().Width(), 19);

    QTest::qWait(50);
    WritePicture(folder.filePath(QStringLiteral("p0.bmp")), 33);  // the next one, decoded before
    Press(main, "NextButton");
    QCOMPARE(main.Document().Picture().Width(), 33);
    QTest::qWait(50);
    WriteBytes(QFile::encodeName(folder.filePath(QStringLiteral("p1.bmp"))), "damaged");
    bool failed = false;
    try {
      main.NextButtonClick();
    } catch (const std::exception&) {
      failed = true;  // the load's own error, as without a neighbour decoded ahead
    }
    QVERIFY(failed);
    QCOMPARE(main.Document().Picture().Width(), 33);
  }

  void NameThatIsNotUtf8Opens() {
    TRunningProgram program;
    QTemporaryDir folder;
    // "画像.bmp" in Shift-JIS.
    const QByteArray name = "\x89\xe6\x91\x9c.bmp";
    const QByteArray path = QFile::encodeName(folder.path()) + "/" + name;
    {
      QImage image(5, 5, QImage::Format_RGB32);
      image.fill(Qt::blue);
      QBuffer buffer;
      buffer.open(QIODevice::WriteOnly);
      QVERIFY(image.save(&buffer, "BMP"));
      std::ofstream(path.toStdString(), std::ios::binary) << buffer.data().toStdString();
    }
    Explorer().SetFolder(folder.path().toStdString());
    QCOMPARE(Explorer().Entries(), std::vector<std::string>{path.toStdString()});
    QCOMPARE(ListedNames(), QStringList{QStringLiteral("画像.bmp")});
    Press(program.Main(), "NextButton");
    QCOMPARE(program.Main().StatusText(0), QStringLiteral("画像.bmp"));
    QCOMPARE(program.Main().Document().Picture().Width(), 5);
  }

  // Only the entry the user clicked goes to the desktop, and a program never.
  void DesktopGetsOnlyClickedDocuments() {
    TRunningProgram program;
    QTemporaryDir folder;
    WriteBytes(QFile::encodeName(folder.filePath("readme.htm")));
    WriteBytes(QFile::encodeName(folder.filePath("setup.exe")));
    Explorer().SetFolder(folder.path().toStdString());
    test::PickListEntry(Explorer().findChild<QComboBox*>(QStringLiteral("FilterComboBox1")), 1);
    Explorer().show();
    QVERIFY(QTest::qWaitForWindowExposed(&Explorer()));
    TFileOpener opener;
    TForm1& main = program.Main();
    const int widthBefore = main.Document().Picture().Width();
    Press(main, "NextButton");
    Press(main, "NextButton");
    FileList()->setFocus();
    QTest::keyClick(FileList(), Qt::Key_Up);
    QCOMPARE(Explorer().SelectedIndex(), 0);
    QVERIFY(opener.Opened.isEmpty());
    ClickEntry(1);  // setup.exe
    QVERIFY(opener.Opened.isEmpty());
    ClickEntry(0);
    QCOMPARE(opener.Opened, QList<QUrl>{QUrl::fromLocalFile(folder.filePath("readme.htm"))});
    QCOMPARE(main.Document().Picture().Width(), widthBefore);
    QCOMPARE(main.StatusText(0), QStringLiteral("readme.htm"));
  }

  void VanishedAndUnreadableFoldersListNothing() {
    TRunningProgram program;
    TForm1& main = program.Main();
    const int widthBefore = main.Document().Picture().Width();
    auto folder = std::make_unique<QTemporaryDir>();
    WritePicture(folder->filePath("gone.bmp"), 9);
    const std::string path = folder->path().toStdString();
    Explorer().SetFolder(path);
    folder.reset();
    Press(main, "NextButton");  // the listed file vanished with its folder
    QCOMPARE(main.StatusText(0), QStringLiteral("gone.bmp"));
    QCOMPARE(main.Document().Picture().Width(), widthBefore);
    Explorer().SetFolder(path);
    QCOMPARE(Explorer().Count(), 0);
    QCOMPARE(Explorer().Folder(), path);
    Explorer().SetFolder("/proc/1/fd");  // not readable for a user; as root it lists links only
    Press(main, "NextButton");
    QCOMPARE(main.Document().Picture().Width(), widthBefore);
  }

  // "画像情報" names the file last chosen in the explorer and describes the
  // working picture.
  void ImageInformation_data() {
    QTest::addColumn<QString>("chosen");  // empty: nothing chosen since the start
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("at start") << QString() << QStringList{"ファイル名", "400x200", "8Bit/256色", ""};
    QTest::newRow("PHOTO.JPG") << "PHOTO.JPG"
                               << QStringList{"PHOTO.JPG", "2x3", "24Bit/1677万色", "×：ジェイペグフォーマット"};
    QTest::newRow("pic.jpeg") << "pic.jpeg" << QStringList{"pic.jpeg", "2x3", "24Bit/1677万色", ""};
    QTest::newRow("pic.bmp") << "pic.bmp"
                             << QStringList{"pic.bmp", "2x3", "24Bit/1677万色", "○：ＭＳ・ビットマップフォーマット"};
  }
  void ImageInformation() {
    QFETCH(QString, chosen);
    QFETCH(QStringList, lines);
    TRunningProgram program;
    QTemporaryDir folder;
    if (!chosen.isEmpty()) {
      QImage image(2, 3, QImage::Format_RGB888);
      image.fill(Qt::green);
      QVERIFY(image.save(folder.filePath(chosen), chosen.endsWith("bmp") ? "BMP" : "JPEG"));
      Explorer().SetFolder(folder.path().toStdString());
      test::PickListEntry(Explorer().findChild<QComboBox*>(QStringLiteral("FilterComboBox1")), 1);
      Press(program.Main(), "NextButton");
    }
    QStringList shown;
    const bool opened = test::RunDialog<TForm9>(
        [&] { test::ClickMenuPath(program.Main().menuBar(), {"編集(&E)", "画像情報"}); },
        [&](TForm9& info) {
          for (const char* name : {"NameLabel", "SizeLabel", "DepthLabel", "FormatLabel"})
            shown << info.findChild<QLabel*>(QString::fromLatin1(name))->text();
          info.findChild<QPushButton*>(QStringLiteral("CloseButton"))->click();
        });
    QVERIFY(opened);
    QCOMPARE(shown, lines);
    QVERIFY(!Forms().ImageInfo->isVisible());
  }

  void ExplorerMenuItemFollowsItsCloseButton() {
    TRunningProgram program;
    program.Main().FileExplorer1Click();
    QVERIFY(Explorer().isVisible());
    QVERIFY(program.Main().MenuItem("FileExplorer1")->isChecked());
    Explorer().close();
    QVERIFY(!program.Main().MenuItem("FileExplorer1")->isChecked());
  }
};

}  // namespace pxv

PIXVANE_GUI_TEST_MAIN(pxv::ExplorerTest)
#include "explorer_test.moc"
