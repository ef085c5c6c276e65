// The scanner commands "トゥエイン" / "設定" and "実行" driven through the menu,
// the device list and the source dialog, over the real libsane with SANE's
// test backend (a private configuration per case).
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "capture/sane_library.h"
#include "forms/scanner_device_list_dialog.h"
#include "forms/scanner_source_dialog.h"
#include "support/pictures.h"
#include "support/sane_test_config.h"
#include "running_program.h"

using pxv::TBitmap;
using pxv::TPixelFormat;
using pxv::test::ClickMenuPath;
using pxv::test::RunDialog;
using pxv::test::SamePixels;
using pxv::test::TRunningProgram;
using pxv::test::TSaneTestConfig;

namespace {

const QString kSystemMenu = QStringLiteral("システム(&S)");
const QString kTwainMenu = QStringLiteral("トゥエイン");

// What a message box showed; the watcher answers every box that appears
// (nested ones too) with OK and ignores the other windows.
struct TBoxSeen {
  QString title, text, informative;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int count = 0;
};

class TBoxWatcher {
 public:
  explicit TBoxWatcher(TBoxSeen& seen) {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [&seen] {
      for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(window);
        if (box == nullptr || !box->isVisible()) continue;
        seen = {box->windowTitle(), box->text(), box->informativeText(), box->icon(), seen.count + 1};
        box->button(QMessageBox::Ok)->click();
      }
    });
    timer_.start();
  }

 private:
  QTimer timer_;
};

TBitmap Palette8(int width, int height) {
  TBitmap bitmap(width, height, TPixelFormat::pf8bit);
  std::vector<pxv::TRGBQuad> palette;
  for (int i = 0; i < 256; ++i) palette.push_back({std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i / 2), 0});
  bitmap.SetPalette(palette);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) bitmap.SetIndex(x, y, std::uint32_t(x * 5 + y * 3) & 255);
  return bitmap;
}

template <class T>
T* Child(QWidget& parent, const char* name) {
  T* child = parent.findChild<T*>(QString::fromLatin1(name));
  if (child == nullptr) qWarning("no %s", name);
  return child;
}

void Choose(QComboBox* box, const QString& text) {
  const int index = box->findText(text);
  QVERIFY2(index >= 0, qPrintable(text));
  pxv::test::PickListEntry(box, index);
  QCOMPARE(box->currentText(), text);
}

}  // namespace

class TwainTest : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void missingLibraryIsReportedByBothCommands_data();
  void missingLibraryIsReportedByBothCommands();
  void setupListsTheDevicesAndRemembersTheChoice();
  void setupWithoutDevicesOffersNothingToSelect();
  void acquireTakesThePageWithTheDialogsOptions();
  void acquireFromAFeederKeepsTheFirstPage();
  void closingWithoutScanningOnlyMakesThePicture24Bit();
  void failedReadShowsTheCauseAndKeepsTheDialogOpen();
  void cancelStopsTheScanAndKeepsTheDialogOpen();
  void acquireWithoutDevicesShowsTheSourceError();

 private:
  QString ScannerFile() const { return dataHome_->filePath(QStringLiteral("pixvane/scanner")); }
  void Acquire(TRunningProgram& program, const std::function<void(pxv::TSourceDialog&)>& act) {
    QVERIFY(RunDialog<pxv::TSourceDialog>(
        [&] { ClickMenuPath(program.Main().menuBar(), {kSystemMenu, kTwainMenu, QStringLiteral("実行")}); }, act));
  }

  std::unique_ptr<QTemporaryDir> dataHome_;
};

void TwainTest::init() {
  dataHome_ = std::make_unique<QTemporaryDir>();
  qputenv("XDG_DATA_HOME", dataHome_->path().toLocal8Bit());
}

void TwainTest::cleanup() {
  pxv::SetSaneLibraryNameForTesting("libsane.so.1");
  qunsetenv("XDG_DATA_HOME");
}

void TwainTest::missingLibraryIsReportedByBothCommands_data() {
  QTest::addColumn<QString>("item");
  QTest::newRow("設定") << QStringLiteral("設定");
  QTest::newRow("実行") << QStringLiteral("実行");
}

void TwainTest::missingLibraryIsReportedByBothCommands() {
  QFETCH(QString, item);
  pxv::SetSaneLibraryNameForTesting("libsane-missing.so.1");
  TRunningProgram program;
  const TBitmap before(program.Main().Document().Picture());
  TBoxSeen seen;
  TBoxWatcher watcher(seen);
  ClickMenuPath(program.Main().menuBar(), {kSystemMenu, kTwainMenu, item});
  QTRY_COMPARE(seen.count, 1);
  QCOMPARE(seen.title, QStringLiteral("TWAIN Error"));
  QCOMPARE(seen.text, QStringLiteral("Unable to load Source Manager (TWAIN_32.DLL)"));
  QVERIFY2(seen.informative.contains(QStringLiteral("libsane-missing.so.1")), qPrintable(seen.informative));
  QCOMPARE(seen.icon, QMessageBox::Warning);
  QVERIFY(SamePixels(program.Main().Document().Picture(), before));
  QVERIFY(!QFile::exists(ScannerFile()));
}

void TwainTest::setupListsTheDevicesAndRemembersTheChoice() {
  TSaneTestConfig config({"number_of_devices 3"});
  TRunningProgram program;
  auto setup = [&](int pick, int expectedCurrent) {
    QVERIFY(RunDialog<pxv::TDeviceListDialog>(
        [&] { ClickMenuPath(program.Main().menuBar(), {kSystemMenu, kTwainMenu, QStringLiteral("設定")}); },
        [&](pxv::TDeviceListDialog& dialog) {
          auto* list = Child<QListWidget>(dialog, "DeviceList");
          QVERIFY(list != nullptr);
          QCOMPARE(list->count(), 3);
          QCOMPARE(list->item(2)->text(), QStringLiteral("Noname frontend-tester (test:2)"));
          QCOMPARE(list->currentRow(), expectedCurrent);
          QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(pick)).center());
          for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("選択")) QTest::mouseClick(button, Qt::LeftButton);
        }));
  };
  setup(2, 0);
  QFile file(ScannerFile());
  QVERIFY(file.open(QIODevice::ReadOnly));
  QCOMPARE(file.readAll(), QByteArray("test:2\n"));
  file.close();
  setup(1, 2);
  QVERIFY(file.open(QIODevice::ReadOnly));
  QCOMPARE(file.readAll(), QByteArray("test:1\n"));
}

void TwainTest::setupWithoutDevicesOffersNothingToSelect() {
  TSaneTestConfig config({}, false);
  TRunningProgram program;
  QVERIFY(RunDialog<pxv::TDeviceListDialog>(
      [&] { ClickMenuPath(program.Main().menuBar(), {kSystemMenu, kTwainMenu, QStringLiteral("設定")}); },
      [&](pxv::TDeviceListDialog& dialog) {
        QCOMPARE(Child<QListWidget>(dialog, "DeviceList")->count(), 0);
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
          if (button->text() == QStringLiteral("選択")) QVERIFY(!button->isEnabled());
      }));
  QVERIFY(!QFile::exists(ScannerFile()));
}

void TwainTest::acquireTakesThePageWithTheDialogsOptions() {
  TSaneTestConfig config({"number_of_devices 2", "mode Color"});
  TRunningProgram program;
  // A device that has gone since it was chosen: the first one is taken.
  QDir().mkpath(QFileInfo(ScannerFile()).path());
  QFile stale(ScannerFile());
  QVERIFY(stale.open(QIODevice::WriteOnly));
  stale.write("test:7\n");
  stale.close();
  Acquire(program, [&](pxv::TSourceDialog& dialog) {
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Noname frontend-tester"));
    auto* mode = Child<QComboBox>(dialog, "mode");
    auto* resolution = Child<QComboBox>(dialog, "resolution");
    QVERIFY(mode != nullptr && resolution != nullptr && Child<QComboBox>(dialog, "source") != nullptr);
    QCOMPARE(mode->currentText(), QStringLiteral("Color"));
    Choose(mode, QStringLiteral("Gray"));
    Choose(resolution, QStringLiteral("75 dpi"));
    QTest::mouseClick(Child<QPushButton>(dialog, "ScanButton"), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
  });
  QCOMPARE(QString::fromStdString(pxv::test::DifferenceFrom(
               program.Main().Document().Picture(),
               pxv::test::ScanImage("test:0", {"--mode", "Gray", "--resolution", "75"}))),
           QString());
}

void TwainTest::acquireFromAFeederKeepsTheFirstPage() {
  TSaneTestConfig config({"mode Color", "test-picture \"Grid\""});
  TRunningProgram program;
  Acquire(program, [&](pxv::TSourceDialog& dialog) {
    Choose(Child<QComboBox>(dialog, "source"), QStringLiteral("Automatic Document Feeder"));
    QTest::mouseClick(Child<QPushButton>(dialog, "ScanButton"), Qt::LeftButton);
  });
  QCOMPARE(QString::fromStdString(pxv::test::DifferenceFrom(program.Main().Document().Picture(), pxv::test::ScanImage("test:0"))),
           QString());
}

void TwainTest::closingWithoutScanningOnlyMakesThePicture24Bit() {
  TSaneTestConfig config;
  TRunningProgram program;
  program.Main().Document().Picture() = Palette8(40, 30);
  const TBitmap before(program.Main().Document().Picture());
  Acquire(program, [&](pxv::TSourceDialog& dialog) {
    QTest::mouseClick(Child<QPushButton>(dialog, "CloseButton"), Qt::LeftButton);
  });
  QCOMPARE(program.Main().Document().Picture().PixelFormat(), TPixelFormat::pf24bit);
  QVERIFY(SamePixels(program.Main().Document().Picture(), before));
}

void TwainTest::failedReadShowsTheCauseAndKeepsTheDialogOpen() {
  TSaneTestConfig config({"read-status-code SANE_STATUS_JAMMED"});
  TRunningProgram program;
  program.Main().Document().Picture() = Palette8(20, 10);
  const TBitmap before(program.Main().Document().Picture());
  TBoxSeen seen;
  Acquire(program, [&](pxv::TSourceDialog& dialog) {
    TBoxWatcher watcher(seen);
    QTest::mouseClick(Child<QPushButton>(dialog, "ScanButton"), Qt::LeftButton);
    QCOMPARE(seen.count, 1);
    QVERIFY(dialog.isVisible());
    QVERIFY(Child<QPushButton>(dialog, "ScanButton")->isEnabled());
    QVERIFY(!Child<QPushButton>(dialog, "CancelButton")->isEnabled());
    QTest::mouseClick(Child<QPushButton>(dialog, "CloseButton"), Qt::LeftButton);
  });
  QCOMPARE(seen.title, QStringLiteral("TWAIN Error"));
  QCOMPARE(seen.text, QStringLiteral("TWAIN_ReportLastError: an error occurred"));
  QCOMPARE(seen.informative, QStringLiteral("Document feeder jammed"));
  QVERIFY(SamePixels(program.Main().Document().Picture(), before));
}

void TwainTest::cancelStopsTheScanAndKeepsTheDialogOpen() {
  // About half a second: the test backend waits after each buffer.
  TSaneTestConfig config({"mode Gray", "resolution 150.0", "read-delay true", "read-delay-duration 10000"});
  TRunningProgram program;
  const TBitmap before(program.Main().Document().Picture());
  bool cancelWasEnabled = false;
  Acquire(program, [&](pxv::TSourceDialog& dialog) {
    auto* cancel = Child<QPushButton>(dialog, "CancelButton");
    QVERIFY(!cancel->isEnabled());
    QTimer::singleShot(60, cancel, [&] {
      cancelWasEnabled = cancel->isEnabled();
      QTest::mouseClick(cancel, Qt::LeftButton);
    });
    QTest::mouseClick(Child<QPushButton>(dialog, "ScanButton"), Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QVERIFY(!cancel->isEnabled());
    QTest::mouseClick(Child<QPushButton>(dialog, "CloseButton"), Qt::LeftButton);
  });
  QVERIFY(cancelWasEnabled);
  QVERIFY(SamePixels(program.Main().Document().Picture(), before));
}

void TwainTest::acquireWithoutDevicesShowsTheSourceError() {
  TSaneTestConfig config({}, false);
  TRunningProgram program;
  TBoxSeen seen;
  TBoxWatcher watcher(seen);
  ClickMenuPath(program.Main().menuBar(), {kSystemMenu, kTwainMenu, QStringLiteral("実行")});
  QTRY_COMPARE(seen.count, 1);
  QCOMPARE(seen.text, QStringLiteral("TWAIN_ReportLastError: an error occurred"));
  QCOMPARE(seen.informative, QStringLiteral("No scanner was found"));
}

PIXVANE_GUI_TEST_MAIN(TwainTest)
#include "twain_test.moc"
