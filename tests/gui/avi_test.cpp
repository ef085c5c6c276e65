// The AVI creation dialog through the real windows: a folder of pictures in
// several pixel formats becomes a movie that ffmpeg reads, the compressor
// choice and its Cancel, the progress window's "中断", the gauge and the
// duration text, and the busy guard while a movie is made.
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "forms/avi_compressor_form.h"
#include "forms/avi_form.h"
#include "forms/avi_progress_form.h"
#include "forms/file_explorer_form.h"
#include "forms/form_registry.h"
#include "platform/busy_guard.h"
#include "support/movie_tools.h"
#include "support/movie_tools.h"
#include "support/small_disk.h"
#include "running_program.h"

namespace pxv {

using test::TRunningProgram;

namespace {

const QString kData = QStringLiteral(PIXVANE_TEST_DATA);

// Answers the first modal window of type Window with act.
template <class Window>
class TAnswer {
 public:
  explicit TAnswer(std::function<void(Window&)> act) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this, act] {
      auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
      if (window == nullptr || !window->isVisible()) return;
      timer_.stop();
      Seen = true;
      act(*window);
    });
    timer_.start();
  }
  bool Seen = false;

 private:
  QTimer timer_;
};

// A message box answered with OK, its text kept.
class TBoxText : public TAnswer<QMessageBox> {
 public:
  TBoxText() : TAnswer<QMessageBox>([this](QMessageBox& box) {
    Text = box.text();
    box.accept();
  }) {}
  QString Text;
};

// The folder: 1-, 4-, 8- and 24-bit BMP files, a PNG with alpha and a JPEG.
void FillFolder(const QTemporaryDir& folder) {
  for (const char* name : {"pal1.bmp", "pal4.bmp", "pal8.bmp", "rgb24.bmp"})
    QVERIFY(QFile::copy(kData + "/bmpsuite/g/" + name, folder.filePath(QString("a_") + name)));
  QImage png(50, 30, QImage::Format_ARGB32);
  png.fill(QColor(20, 200, 40, 128));
  QVERIFY(png.save(folder.filePath("b.png"), "PNG"));
  QImage jpeg(300, 200, QImage::Format_RGB32);
  jpeg.fill(QColor(200, 30, 90));
  QVERIFY(jpeg.save(folder.filePath("c.jpg"), "JPEG"));
}

void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// On the box and its caption at the left: a check box wider than its caption
// takes no click at its centre.
void ClickCheck(QAbstractButton* box) {
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

void SetChecked(QCheckBox* box, bool checked) {
  if (box->isChecked() != checked) ClickCheck(box);
}

// Opens "ＡＶＩの作成" from the menu; act works on the modal dialog.
bool RunAviDialog(TForm1& main, const std::function<void(TForm6&)>& act) {
  return test::RunDialog<TForm6>(
      [&] { test::ClickMenuPath(main.menuBar(), {QStringLiteral("コンバート(&C)"), QStringLiteral("ＡＶＩの作成")}); },
      act);
}

}  // namespace

class AviTest : public QObject {
  Q_OBJECT

 private slots:
  void FolderOfPicturesBecomesAMovie() {
    TRunningProgram program;
    QTemporaryDir folder;
    FillFolder(folder);
    Forms().FileExplorer->SetFolder(folder.path().toStdString());
    const std::string movie = program.Folder().toStdString() + "/Sample.AVI";
    const std::string sound = program.Folder().toStdString() + "/sound.wav";
    test::WriteFile(sound, test::BuildWave({{"fmt ", test::FormatBody(16, 1, 8000, 8)},
                                            {"data", test::Samples(9000, 1)}}));
    QVERIFY(RunAviDialog(program.Main(), [&](TForm6& form) {
      QCOMPARE(form.ListBox1->count(), 6);
      QCOMPARE(form.ListBox1->item(0)->text(), QStringLiteral("a_pal1.bmp"));
      QCOMPARE(form.DurationLabel->text(), QStringLiteral("再生時間は[0]秒で総枚数は[6]枚です"));
      form.SpinEdit1->setValue(5);
      QCOMPARE(form.DurationLabel->text(), QStringLiteral("再生時間は[1]秒で総枚数は[6]枚です"));
      SetChecked(form.CheckBox1, false);
      QVERIFY(!form.CheckBox1->isChecked());
      form.SetSoundFile(sound);
      QVERIFY(form.CheckBox3->isChecked());
      QCOMPARE(form.SoundLabel->text(), QString::fromStdString(sound));
      ClickCheck(form.Bits24);
      QVERIFY(form.Bits24->isChecked());
      Click(form.MakeButton);
      QCOMPARE(form.Gauge1->value(), 100);
      QVERIFY(form.MakeButton->isEnabled());
      QVERIFY(!TBusyGuard::Active());
    }));
    const auto streams = test::Probe(movie);
    QCOMPARE(streams.size(), std::size_t(2));
    QCOMPARE(test::SoundMd5(movie), test::SoundMd5(sound));
    QCOMPARE(streams[0].Codec, std::string("rawvideo"));
    QCOMPARE(streams[0].Width, 320);
    QCOMPARE(streams[0].Height, 240);
    QCOMPARE(streams[0].Rate, std::string("5/1"));
    QCOMPARE(streams[0].Frames, 6LL);
    QCOMPARE(test::DecodeErrors(movie), std::string());
    // The last frame is the JPEG's colour over the whole frame.
    const auto frames = test::DecodedFrames(movie, "bgr24");
    QCOMPARE(frames.size(), std::size_t(6 * 320 * 240 * 3));
    const std::uint8_t* last = frames.data() + 5 * 320 * 240 * 3 + (120 * 320 + 160) * 3;
    QVERIFY(std::abs(last[2] - 200) < 4 && std::abs(last[1] - 30) < 4 && std::abs(last[0] - 90) < 4);
  }

  // The movie is complete, with the frames before the damaged picture, when
  // the error box shows.
  // Whatever stops a run leaves the old movie byte for byte and no temporary
  // file, and the error box names the cause: a damaged picture, a sound file
  // that cannot be read, a disk that fills (a real full tmpfs, root only).
  void FailedRunLeavesTheOldMovie_data() {
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("cause");
    QTest::newRow("damaged picture") << "picture" << "Not PNG Image";
    QTest::newRow("unreadable sound") << "sound" << "指定された音声ﾌｧｲﾙが解析出来ません.";
    QTest::newRow("full disk") << "disk" << "No space left on device";
  }
  void FailedRunLeavesTheOldMovie() {
    QFETCH(QString, failure);
    QFETCH(QString, cause);
    TRunningProgram program;
    QTemporaryDir folder;
    FillFolder(folder);
    if (failure == "picture") {
      QFile damaged(folder.filePath("b_damaged.png"));
      QVERIFY(damaged.open(QIODevice::WriteOnly));
      damaged.write("\x89PNG\r\n\x1a\n damaged");
    }
    const std::string badSound = folder.filePath("bad.wav").toStdString();
    test::WriteFile(badSound, test::BuildWave({{"data", test::Samples(64, 1)}}));
    Forms().FileExplorer->SetFolder(folder.path().toStdString());
    // 256 KiB: room for the old movie and 40 x 30 frames, not for 320 x 240 ones.
    test::TSmallDisk disk(program.Folder().toStdString() + "/disk", 256 * 1024);
    if (failure == "disk" && !disk.Mounted()) QSKIP("mounting a tmpfs needs root");
    const std::string movie = disk.Folder().string() + "/Sample.AVI";
    const std::vector<std::uint8_t> old(5000, 'o');
    test::WriteFile(movie, old);
    QString shown;
    QVERIFY(RunAviDialog(program.Main(), [&](TForm6& form) {
      form.FileNameEdit->setText("disk/Sample.AVI");
      SetChecked(form.CheckBox1, false);
      if (failure != "disk") form.WidthEdit->setValue(40), form.HeightEdit->setValue(30);
      if (failure == "sound") form.SetSoundFile(badSound);
      TAnswer<QMessageBox> box([&](QMessageBox& message) {
        shown = message.text();
        message.accept();
      });
      Click(form.MakeButton);
      QVERIFY(box.Seen);
      QVERIFY(form.MakeButton->isEnabled());
      QVERIFY(!TBusyGuard::Active());
    }));
    QVERIFY2(shown.contains(cause), qPrintable(shown));
    QCOMPARE(test::ReadFile(movie), old);
    QCOMPARE(QDir(QString::fromStdString(disk.Folder().string())).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Sample.AVI")});
  }

  // One character can be typed into the frame-rate box; its arrows still reach
  // 30. The sound's file dialog names "*.WAV" and takes any case.
  void FrameRateBoxTakesOneTypedCharacter() {
    TRunningProgram program;
    QVERIFY(RunAviDialog(program.Main(), [&](TForm6& form) {
      QLineEdit* text = form.SpinEdit1->findChild<QLineEdit*>();
      form.SpinEdit1->setFocus();
      text->selectAll();
      QTest::keyClicks(form.SpinEdit1, "12");
      QCOMPARE(text->text(), QStringLiteral("1"));
      for (int i = 0; i < 40; ++i) QTest::keyClick(form.SpinEdit1, Qt::Key_Up);
      QCOMPARE(form.SpinEdit1->value(), 30);
      QTest::keyClick(form.SpinEdit1, Qt::Key_End);
      QTest::keyClick(form.SpinEdit1, Qt::Key_9);  // the box is full
      QCOMPARE(text->text(), QStringLiteral("30"));
    }));
  }

  void SoundDialogNamesWavAndTakesAnyCase() {
    TRunningProgram program;
    QTemporaryDir folder;
    for (const char* name : {"a.wav", "B.WAV", "c.txt"}) QVERIFY(QFile(folder.filePath(name)).open(QIODevice::WriteOnly));
    Forms().FileExplorer->SetFolder(folder.path().toStdString());
    QStringList filters, shown;
    QVERIFY(RunAviDialog(program.Main(), [&](TForm6& form) {
      TAnswer<QFileDialog> dialog([&](QFileDialog& open) {
        filters = open.nameFilters();
        auto* list = open.findChild<QListView*>(QStringLiteral("listView"));
        QTRY_COMPARE(list->model()->rowCount(list->rootIndex()), 2);
        for (int row = 0; row < 2; ++row) shown << list->model()->index(row, 0, list->rootIndex()).data().toString();
        open.reject();
      });
      Click(form.OpenSoundButton);
      QVERIFY(dialog.Seen);
    }));
    QCOMPARE(filters, QStringList{QStringLiteral("WAVEファイル (*.WAV)")});
    shown.sort();
    QCOMPARE(shown, (QStringList{QStringLiteral("B.WAV"), QStringLiteral("a.wav")}));
  }

  void CancelledChooserMakesNothing() {
    TRunningProgram program;
    QTemporaryDir folder;
    FillFolder(folder);
    Forms().FileExplorer->SetFolder(folder.path().toStdString());
    std::unique_ptr<TBoxText> box;
    QVERIFY(RunAviDialog(program.Main(), [&](TForm6& form) {
      TAnswer<TAviCompressorForm> chooser([&](TAviCompressorForm& dialog) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("ＡＶＩ圧縮方式選択"));
        // While the movie is being made the main window's commands are refused.
        QVERIFY(TBusyGuard::Active());
        QVERIFY(!form.MakeButton->isEnabled());
        box = std::make_unique<TBoxText>();
        Click(dialog.CancelButton);
      });
      Click(form.MakeButton);
      QVERIFY(chooser.Seen);
      QVERIFY(box && box->Seen);
      QCOMPARE(box->Text, QStringLiteral("ＡＶＩ生成をを中断します"));
      QVERIFY(form.MakeButton->isEnabled());
    }));
    QVERIFY(!QFile::exists(program.Folder() + "/Sample.AVI"));
    QCOMPARE(QDir(program.Folder()).entryList({"*.AVI", ".*.tmp"}, QDir::Files | QDir::Hidden).size(), 0);
  }

  void AbortedSecondPassKeepsTheRawMovie() {
    TRunningProgram program;
    QTemporaryDir folder;
    FillFolder(folder);
    for (int i = 0; i < 30; ++i) QVERIFY(QFile::copy(folder.filePath("c.jpg"), folder.filePath(QString("d%1.jpg").arg(i))));
    Forms().FileExplorer->SetFolder(folder.path().toStdString());
    const std::string movie = program.Folder().toStdString() + "/movie.avi";
    std::unique_ptr<TBoxText> box;
    QVERIFY(RunAviDialog(program.Main(), [&](TForm6& form) {
      form.FileNameEdit->setText("movie.avi");
      SetChecked(form.CheckBox2, false);  // compress afterwards
      auto* progress = form.findChild<TAviProgressForm*>();
      QTimer aborter;
      aborter.setInterval(0);
      QObject::connect(&aborter, &QTimer::timeout, [&] {
        if (!progress->isVisible() || !progress->Abort1->isEnabled()) return;
        aborter.stop();
        QCOMPARE(progress->windowTitle(), QStringLiteral("進行状況"));
        box = std::make_unique<TBoxText>();
        Click(progress->Abort1);
      });
      TAnswer<TAviCompressorForm> options([&](TAviCompressorForm& dialog) {
        test::PickListEntry(dialog.CompressorBox, 1);  // MJPG
        aborter.start();
        Click(dialog.OkButton);
      });
      Click(form.MakeButton);
      QVERIFY(options.Seen);
      QVERIFY(box && box->Seen);
      QCOMPARE(box->Text, QStringLiteral("圧縮ＡＶＩファイル作成を中断しました."));
      QVERIFY(!progress->isVisible());
    }));
    const auto streams = test::Probe(movie);
    QCOMPARE(streams.size(), std::size_t(1));
    QCOMPARE(streams[0].Codec, std::string("rawvideo"));
    QCOMPARE(streams[0].Frames, 36LL);
    QCOMPARE(QDir(program.Folder()).entryList({"*_.avi", ".*.tmp"}, QDir::Files | QDir::Hidden).size(), 0);
  }
};

}  // namespace pxv

PIXVANE_GUI_TEST_MAIN(pxv::AviTest)
#include "avi_test.moc"
