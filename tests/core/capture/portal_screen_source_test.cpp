// The Wayland screen source against a stand-in portal on a private session
// bus (no desktop of this machine is asked).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

#include "capture/screen_source.h"

namespace pxv {
namespace {

class PortalScreenSourceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "test_capture_portal";
    static char* argv[] = {name, nullptr};
    application_ = new QCoreApplication(argc, argv);
    bus_ = new QProcess;
    bus_->start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                 QStringLiteral("--print-address=1")});
    QByteArray address;
    while (!address.contains('\n') && bus_->waitForReadyRead(10000)) address += bus_->readAllStandardOutput();
    // Before the first use of the session bus, which reads the variable once.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.trimmed());
  }
  static void TearDownTestSuite() {
    bus_->terminate();
    bus_->waitForFinished(5000);
    delete bus_;
    delete application_;
  }
  void TearDown() override {
    if (portal_.state() == QProcess::NotRunning) return;
    portal_.kill();
    portal_.waitForFinished(5000);
  }

  void StartPortal(const char* code) {
    portal_.start(QStringLiteral(PIXVANE_BINARY_DIR "/tests/core/capture/fake_portal"), {QLatin1String(code)});
    ASSERT_TRUE(portal_.waitForReadyRead(10000));
    ASSERT_EQ(portal_.readAllStandardOutput().trimmed(), "ready");
  }

  static QCoreApplication* application_;
  static QProcess* bus_;
  QProcess portal_;
};

QCoreApplication* PortalScreenSourceTest::application_ = nullptr;
QProcess* PortalScreenSourceTest::bus_ = nullptr;

TEST_F(PortalScreenSourceTest, ScreenshotFileBecomesThePicture) {
  StartPortal("0");
  const std::unique_ptr<TScreenSource> source = MakeScreenSource(QStringLiteral("wayland"));
  EXPECT_TRUE(source->Windows().empty());  // windows cannot be listed there
  const std::optional<TBitmap> picture = source->Grab(0);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->Width(), 64);
  EXPECT_EQ(picture->Height(), 48);
  EXPECT_EQ(picture->GetPixel(5, 5), TColor(10 | 200 << 8 | 30 << 16));
  EXPECT_FALSE(source->Grab(12345));
  QFile::remove(QDir::temp().filePath(QStringLiteral("pixvane portal's shot %1.png").arg(portal_.processId())));
}

TEST_F(PortalScreenSourceTest, RefusalOrNoPortalGivesNothing) {
  const std::unique_ptr<TScreenSource> source = MakePortalScreenSource();
  EXPECT_FALSE(source->Grab(0));  // nobody owns the portal's name
  StartPortal("1");
  EXPECT_FALSE(source->Grab(0));  // the user cancelled
}

}  // namespace
}  // namespace pxv
