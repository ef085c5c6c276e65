// The scanner client with the real libsane and SANE's test backend, each case
// configured through a private SANE_CONFIG_DIR; pixels are compared with
// scanimage's under the same configuration.
#include <QTimer>
#include <map>

#include <gtest/gtest.h>

#include "capture/sane_library.h"
#include "capture/scanned_picture.h"
#include "capture/twain_client.h"
#include "capture/twain_error.h"
#include "platform/bitmap.h"
#include "platform/busy_guard.h"
#include "platform/picture_budget.h"
#include "support/sane_test_config.h"

namespace pxv {
namespace {

using test::ScanImage;
using test::TSaneTestConfig;

using TOptions = std::map<std::string, std::string>;

// A page that takes about a tenth of a second: the test backend waits after
// each buffer it hands over.
const std::vector<std::string> kSlowScan = {"mode Gray", "resolution 150.0", "read-delay true",
                                            "read-delay-duration 2000"};

// Load, open, set the options, enable, scan: the client as "実行" drives it,
// left in state 5.
void OpenAndEnable(TTwainClient& client, const std::string& device = "test:0", const TOptions& options = {}) {
  client.LoadSourceManager();
  client.OpenSourceManager();
  client.OpenSource(device);
  for (const auto& [name, value] : options) client.Options().SetValue(name, value);
  client.EnableSource();
}

std::vector<std::vector<std::uint8_t>> Acquire(const TOptions& options = {}) {
  TTwainClient client;
  OpenAndEnable(client, "test:0", options);
  client.AcquirePages([](int, std::int64_t, std::int64_t) {});
  EXPECT_EQ(client.State(), 5);
  return client.Pages();
}

TBitmap Picture(const std::vector<std::uint8_t>& page) {
  TBitmap picture;
  PictureFromScannedPage(page, picture);
  return picture;
}

struct TScanCase {
  const char* name;
  std::vector<std::string> conf;
};

class ScanMatchesScanImage : public ::testing::TestWithParam<TScanCase> {};

TEST_P(ScanMatchesScanImage, PixelForPixel) {
  TSaneTestConfig config(GetParam().conf);
  const auto pages = Acquire();
  ASSERT_EQ(pages.size(), 1u) << "a flatbed is scanned once";
  EXPECT_EQ(test::DifferenceFrom(Picture(pages[0]), ScanImage("test:0")), "");
}

INSTANTIATE_TEST_SUITE_P(
    Frames, ScanMatchesScanImage,
    ::testing::Values(TScanCase{"Gray1", {"mode Gray", "depth 1"}},
                      TScanCase{"Gray8", {"mode Gray", "depth 8"}},
                      TScanCase{"Gray16", {"mode Gray", "depth 16"}},
                      TScanCase{"Color8", {"mode Color", "depth 8"}},
                      TScanCase{"Color16", {"mode Color", "depth 16"}},
                      TScanCase{"ThreePass", {"mode Color", "three-pass true"}},
                      TScanCase{"ThreePassBlueFirst", {"mode Color", "three-pass true", "three-pass-order BGR"}},
                      TScanCase{"HandScannerOfUnknownHeight", {"mode Color", "hand-scanner true"}},
                      TScanCase{"ThreePassHandScanner", {"mode Color", "hand-scanner true", "three-pass true"}},
                      TScanCase{"PixelsLostAtLineEnds", {"mode Color", "ppl-loss 7"}},
                      TScanCase{"GrayLineartLostAtLineEnds", {"mode Gray", "depth 1", "ppl-loss 5"}},
                      TScanCase{"OneByteReads", {"mode Color", "read-limit true", "read-limit-size 1"}},
                      TScanCase{"SelectDescriptorOfANonBlockingBackend", {"mode Color", "non-blocking true", "select-fd true"}},
                      TScanCase{"SelectDescriptorBlocking", {"mode Gray", "select-fd true", "read-limit true",
                                                             "read-limit-size 1000"}}),
    [](const ::testing::TestParamInfo<TScanCase>& info) { return std::string(info.param.name); });

TEST(TwainClient, MissingLibraryFailsToLoadTheSourceManager) {
  SetSaneLibraryNameForTesting("libsane-missing.so.1");
  TTwainClient client;
  try {
    client.LoadSourceManager();
    ADD_FAILURE() << "loaded";
  } catch (const ETwainError& error) {
    EXPECT_STREQ(error.what(), "Unable to load Source Manager (TWAIN_32.DLL)");
    EXPECT_NE(error.Cause().find("libsane-missing.so.1"), std::string::npos) << error.Cause();
  }
  EXPECT_EQ(client.State(), 1);
  SetSaneLibraryNameForTesting("libsane.so.1");
}

TEST(TwainClient, LibraryNameWithAFolderIsRefused) {
  TSaneLibrary library("/tmp/libsane.so.1");
  EXPECT_FALSE(library.Loaded());
  SetSaneLibraryNameForTesting("./libsane.so.1");
  EXPECT_EQ(SaneLibraryName(), "libsane.so.1");
}

TEST(TwainClient, LibraryWithoutTheEntryPointsIsUnloaded) {
  TSaneLibrary library("libz.so.1");
  EXPECT_FALSE(library.Loaded());
  EXPECT_NE(library.Error().find("sane_init"), std::string::npos) << library.Error();
}

TEST(TwainClient, NoDevicesListsNoneAndOpensNone) {
  TSaneTestConfig config({}, false);
  TTwainClient client;
  client.LoadSourceManager();
  client.OpenSourceManager();
  EXPECT_TRUE(client.Devices().empty());
  EXPECT_THROW(client.OpenSource(""), ETwainError);
  EXPECT_EQ(client.State(), 3);
  client.WindDown();
  EXPECT_EQ(client.State(), 1);
}

TEST(TwainClient, DevicesAreListedWithVendorModelAndName) {
  TSaneTestConfig config({"number_of_devices 2"});
  TTwainClient client;
  client.LoadSourceManager();
  client.OpenSourceManager();
  const auto devices = client.Devices();
  ASSERT_EQ(devices.size(), 2u);
  EXPECT_EQ(devices[1].Caption(), "Noname frontend-tester (test:1)");
}

TEST(TwainClient, DeviceThatHasGoneFallsBackToTheFirst) {
  TSaneTestConfig config({"number_of_devices 2"});
  for (const auto& [asked, opened] : std::map<std::string, std::string>{{"test:1", "test:1"}, {"test:9", "test:0"}, {"", "test:0"}}) {
    TTwainClient client;
    OpenAndEnable(client, asked);
    EXPECT_EQ(client.SourceName(), opened) << asked;
  }
}

TEST(TwainClient, StatesGoUpAndBackDown) {
  TSaneTestConfig config;
  TTwainClient client;
  client.LoadSourceManager();
  EXPECT_EQ(client.State(), 2);
  client.OpenSourceManager();
  EXPECT_EQ(client.State(), 3);
  client.OpenSource("");
  EXPECT_EQ(client.State(), 4);
  client.EnableSource();
  EXPECT_EQ(client.State(), 5);
  std::vector<int> statesWhileReading;
  client.AcquirePages([&](int, std::int64_t, std::int64_t) { statesWhileReading.push_back(client.State()); });
  EXPECT_EQ(client.State(), 5);
  for (int state : statesWhileReading) EXPECT_EQ(state, 7);
  client.DisableSource();
  EXPECT_EQ(client.State(), 4);
  client.WindDown();
  EXPECT_EQ(client.State(), 1);
}

class ReadFailure : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(ReadFailure, CancelsBackToStateFiveWithTheCause) {
  TSaneTestConfig config({std::string("read-status-code ") + GetParam().first});
  TTwainClient client;
  OpenAndEnable(client);
  try {
    client.AcquirePages([](int, std::int64_t, std::int64_t) {});
    ADD_FAILURE() << "no error";
  } catch (const ETwainError& error) {
    EXPECT_STREQ(error.what(), "TWAIN_ReportLastError: an error occurred");
    EXPECT_EQ(error.Cause(), GetParam().second);
  }
  EXPECT_EQ(client.State(), 5);
  EXPECT_TRUE(client.Pages().empty());
  EXPECT_FALSE(TBusyGuard::Active());
}

INSTANTIATE_TEST_SUITE_P(Statuses, ReadFailure,
                         ::testing::Values(std::pair{"SANE_STATUS_JAMMED", "Document feeder jammed"},
                                           std::pair{"SANE_STATUS_COVER_OPEN", "Scanner cover is open"},
                                           std::pair{"SANE_STATUS_IO_ERROR", "Error during device I/O"}),
                         [](const auto& info) { return std::string(info.param.first).substr(12); });

TEST(TwainClient, FeederDeliversEveryPage) {
  TSaneTestConfig config({"mode Gray"});
  const auto pages = Acquire({{kSourceOption, "Automatic Document Feeder"}});
  ASSERT_EQ(pages.size(), 10u) << "the test backend's feeder is empty after ten pages";
  const test::TPnm pnm = ScanImage("test:0");
  EXPECT_EQ(test::DifferenceFrom(Picture(pages[0]), pnm), "");
  EXPECT_EQ(test::DifferenceFrom(Picture(pages[9]), pnm), "");
}

TEST(TwainClient, CancelEndsTheTransferWithoutAPage) {
  TSaneTestConfig config(kSlowScan);
  TTwainClient client;
  OpenAndEnable(client);
  int calls = 0;
  client.AcquirePages([&](int, std::int64_t, std::int64_t) {
    ++calls;
    client.CancelTransfer();
  });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(client.State(), 5);
  EXPECT_TRUE(client.Pages().empty());
}

TEST(TwainClient, CancelOnALaterFeederPageKeepsTheEarlierOnes) {
  TSaneTestConfig config(kSlowScan);
  TTwainClient client;
  OpenAndEnable(client, "test:0", {{kSourceOption, "Automatic Document Feeder"}});
  client.AcquirePages([&](int page, std::int64_t, std::int64_t) {
    if (page == 3) client.CancelTransfer();
  });
  EXPECT_EQ(client.State(), 5);
  EXPECT_EQ(client.Pages().size(), 2u);
}

TEST(TwainClient, MessagesRunWhileReading) {
  TSaneTestConfig config(kSlowScan);
  TTwainClient client;
  OpenAndEnable(client);
  int ticks = 0;
  bool busyInTick = true;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    ++ticks;
    busyInTick = busyInTick && TBusyGuard::Active();
  });
  timer.start(5);
  client.AcquirePages([](int, std::int64_t, std::int64_t) {});
  EXPECT_GT(ticks, 0);
  EXPECT_TRUE(busyInTick);
  EXPECT_EQ(client.Pages().size(), 1u);
}

TEST(TwainClient, PageOverTheBudgetIsRefused) {
  for (const char* height : {"hand-scanner false", "hand-scanner true"}) {
    TSaneTestConfig config({"mode Color", height});
    SetPictureBudgetBytesForTesting(20000);
    TTwainClient client;
    OpenAndEnable(client);
    EXPECT_THROW(client.AcquirePages([](int, std::int64_t, std::int64_t) {}), EOutOfMemory) << height;
    EXPECT_EQ(client.State(), 5);
    SetPictureBudgetBytesForTesting(0);
  }
}

TEST(TwainClient, OptionsOfTheSourceDialog) {
  TSaneTestConfig config;
  TTwainClient client;
  OpenAndEnable(client);
  TScanOptions& options = client.Options();
  EXPECT_EQ(options.Choices(kModeOption), (std::vector<std::string>{"Gray", "Color"}));
  EXPECT_EQ(options.Choices(kSourceOption), (std::vector<std::string>{"Flatbed", "Automatic Document Feeder"}));
  const auto resolutions = options.Choices(kResolutionOption);
  ASSERT_FALSE(resolutions.empty());
  EXPECT_EQ(resolutions.front(), "1");
  EXPECT_EQ(resolutions.back(), "1200");
  EXPECT_EQ(options.Value(kResolutionOption), "50");
  options.SetValue(kResolutionOption, "300");
  EXPECT_EQ(options.Value(kResolutionOption), "300");
  options.SetValue(kModeOption, "Color");
  EXPECT_EQ(options.Value(kModeOption), "Color");
  EXPECT_FALSE(options.IsDocumentFeeder());
  options.SetValue(kSourceOption, "Automatic Document Feeder");
  EXPECT_TRUE(options.IsDocumentFeeder());
  EXPECT_FALSE(options.Has("no-such-option"));
}

TEST(TwainClient, TwentyLoadScanUnloadCycles) {
  TSaneTestConfig config({"mode Color", "br_x 20.0", "br_y 20.0"});
  for (int cycle = 0; cycle < 20; ++cycle) {
    TTwainClient client;
    OpenAndEnable(client);
    client.AcquirePages([](int, std::int64_t, std::int64_t) {});
    ASSERT_EQ(client.Pages().size(), 1u);
    client.WindDown();
    ASSERT_EQ(client.State(), 1);
  }
}

}  // namespace
}  // namespace pxv
