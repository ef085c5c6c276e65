// The screen capture's X11 side on a private X server: which windows are
// listed, in which order and with which titles, and what a copy of the screen
// or of one window holds.
#include <gtest/gtest.h>

#include <QStringList>

#include "capture/screen_grab.h"
#include "capture/screen_source.h"
#include "capture/top_level_windows.h"
#include "platform/exceptions.h"
#include "platform/picture_budget.h"
#include "tests/core/capture/private_x_server.h"

namespace pxv {
namespace {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 240;
constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

class ScreenCaptureTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new test::TPrivateXServer(kScreenWidth, kScreenHeight); }
  static void TearDownTestSuite() { delete server_; }

  void SetUp() override {
    ASSERT_FALSE(server_->Display().empty()) << "Xvfb did not start";
    client_ = std::make_unique<test::TTestClient>(server_->Display());
    ASSERT_TRUE(client_->X().Connected());
  }
  // Closing the client's connection destroys its windows, so each test starts
  // on an empty screen; root properties a test set are removed here.
  void TearDown() override {
    for (const char* name : {"_NET_SUPPORTING_WM_CHECK", "_NET_CLIENT_LIST_STACKING"})
      xcb_delete_property(client_->X().Raw(), client_->X().Root(), client_->X().Atom(name, true));
    client_->Sync();
  }

  std::unique_ptr<TScreenSource> Source() { return MakeX11ScreenSource(server_->Display()); }

  static QStringList Titles(const std::vector<TTopLevelWindow>& windows) {
    QStringList titles;
    for (const TTopLevelWindow& w : windows) titles << w.Title;
    return titles;
  }
  static std::vector<std::uint32_t> Handles(const std::vector<TTopLevelWindow>& windows) {
    std::vector<std::uint32_t> handles;
    for (const TTopLevelWindow& w : windows) handles.push_back(w.Handle);
    return handles;
  }

  static test::TPrivateXServer* server_;
  std::unique_ptr<test::TTestClient> client_;
};

test::TPrivateXServer* ScreenCaptureTest::server_ = nullptr;

TColor Rgb(std::uint32_t rgb) { return TColor((rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16); }

TEST_F(ScreenCaptureTest, WholeScreenIsTheScreenSizeWithWindowsAtTheirPlace) {
  client_->Window(10, 20, 30, 40, kRed);
  const std::optional<TBitmap> screen = Source()->Grab(0);
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->Width(), kScreenWidth);
  EXPECT_EQ(screen->Height(), kScreenHeight);
  EXPECT_EQ(screen->PixelFormat(), TPixelFormat::pf24bit);
  for (auto [x, y] : {std::pair{10, 20}, {39, 59}, {25, 40}}) EXPECT_EQ(screen->GetPixel(x, y), Rgb(kRed)) << x << "," << y;
  for (auto [x, y] : {std::pair{9, 20}, {40, 59}, {10, 60}, {0, 0}}) EXPECT_EQ(screen->GetPixel(x, y), TColor(0));
}

TEST_F(ScreenCaptureTest, VisibleWindowsAreListedFrontToBackWithWholeTitles) {
  const std::uint32_t back = client_->Window(0, 0, 50, 50, kRed);
  const std::uint32_t middle = client_->Window(20, 20, 50, 50, kGreen);
  const std::uint32_t front = client_->Window(40, 40, 50, 50, kBlue);
  const std::uint32_t hidden = client_->Window(60, 60, 10, 10, kBlue, false);
  client_->InputOnlyWindow(0, 0, 100, 100);
  const std::string japanese = "画面キャプチャーのテスト用ウィンドウ ― 長い題名も最後まで「全部」";
  client_->SetProperty(back, "_NET_WM_NAME", "UTF8_STRING", japanese);
  client_->SetProperty(back, "WM_NAME", "STRING", "ignored when _NET_WM_NAME is set");
  client_->SetProperty(middle, "WM_NAME", "STRING", "Caf\xE9");  // ICCCM strings are Latin-1
  client_->SetProperty(hidden, "WM_NAME", "STRING", "hidden");

  const std::vector<TTopLevelWindow> windows = Source()->Windows();
  EXPECT_EQ(Handles(windows), (std::vector<std::uint32_t>{front, middle, back}));
  EXPECT_EQ(Titles(windows), (QStringList{QString(), QStringLiteral("Café"), QString::fromStdString(japanese)}));
}

// Programs often store UTF-8 in a STRING property: bytes that are valid UTF-8
// are shown as such whatever the type, others as Latin-1.
TEST_F(ScreenCaptureTest, TitleBytesThatAreUtf8AreShownAsUtf8WhateverTheirType) {
  const std::uint32_t utf8InString = client_->Window(0, 0, 20, 20, kRed);
  const std::uint32_t latin1InUtf8 = client_->Window(10, 10, 20, 20, kGreen);
  client_->SetProperty(utf8InString, "WM_NAME", "STRING", "表示窓 – caf\xC3\xA9");
  client_->SetProperty(latin1InUtf8, "_NET_WM_NAME", "UTF8_STRING", "Caf\xE9 cr\xE8me");

  EXPECT_EQ(Titles(Source()->Windows()),
            (QStringList{QStringLiteral("Café crème"), QStringLiteral("表示窓 – café")}));
}

TEST_F(ScreenCaptureTest, AnnouncedWindowManagerGivesItsStackingList) {
  const std::uint32_t a = client_->Window(0, 0, 20, 20, kRed);
  client_->Window(10, 10, 20, 20, kGreen);  // not a client of the window manager
  const std::uint32_t c = client_->Window(20, 20, 20, 20, kBlue);
  const std::uint32_t unmappedClient = client_->Window(30, 30, 20, 20, kBlue, false);
  const std::uint32_t check = client_->InputOnlyWindow(-10, -10, 1, 1);
  client_->SetProperty(c, "_NET_WM_NAME", "UTF8_STRING", "front");
  client_->SetWindows(check, "_NET_SUPPORTING_WM_CHECK", {check});
  client_->SetWindows(client_->X().Root(), "_NET_SUPPORTING_WM_CHECK", {check});
  // Bottom to top, as the window manager keeps it: c is stacked below a here.
  client_->SetWindows(client_->X().Root(), "_NET_CLIENT_LIST_STACKING", {c, unmappedClient, a});
  EXPECT_EQ(Handles(Source()->Windows()), (std::vector<std::uint32_t>{a, c}));

  // A window manager that has gone leaves a stale check window behind.
  client_->Destroy(check);
  EXPECT_EQ(Source()->Windows().size(), 3u);
}

TEST_F(ScreenCaptureTest, WindowCopyHasTheWindowsRectangleAndWhatOverlapsIt) {
  const std::uint32_t window = client_->Window(100, 50, 40, 30, kRed);
  client_->Window(130, 70, 40, 30, kBlue);  // covers the lower right corner
  const std::optional<TBitmap> copy = Source()->Grab(window);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->Width(), 40);
  EXPECT_EQ(copy->Height(), 30);
  EXPECT_EQ(copy->GetPixel(0, 0), Rgb(kRed));
  EXPECT_EQ(copy->GetPixel(29, 19), Rgb(kRed));
  EXPECT_EQ(copy->GetPixel(30, 20), Rgb(kBlue));
  EXPECT_EQ(copy->GetPixel(39, 29), Rgb(kBlue));
}

TEST_F(ScreenCaptureTest, FrameExtentsWidenTheRectangle) {
  const std::uint32_t window = client_->Window(100, 50, 40, 30, kRed);
  client_->SetCardinals(window, "_NET_FRAME_EXTENTS", {2, 3, 10, 4});  // left, right, top, bottom
  TXConnection x(server_->Display());
  EXPECT_EQ(WindowScreenRect(x, window), QRect(98, 40, 45, 44));
}

TEST_F(ScreenCaptureTest, WindowPartlyOffTheScreenKeepsItsFullSize) {
  const std::uint32_t window = client_->Window(-10, kScreenHeight - 20, 40, 50, kGreen);
  const std::optional<TBitmap> copy = Source()->Grab(window);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->Width(), 40);
  EXPECT_EQ(copy->Height(), 50);
  EXPECT_EQ(copy->GetPixel(10, 0), Rgb(kGreen));
  EXPECT_EQ(copy->GetPixel(39, 19), Rgb(kGreen));
  EXPECT_EQ(copy->GetPixel(9, 0), TColor(0));    // left of the screen
  EXPECT_EQ(copy->GetPixel(10, 20), TColor(0));  // below it
}

TEST_F(ScreenCaptureTest, WindowThatHasClosedGivesNothing) {
  const std::uint32_t window = client_->Window(10, 10, 20, 20, kRed);
  const std::unique_ptr<TScreenSource> source = Source();
  ASSERT_EQ(source->Windows().size(), 1u);
  client_->Destroy(window);
  EXPECT_FALSE(source->Grab(window));
  EXPECT_TRUE(source->Windows().empty());
}

TEST_F(ScreenCaptureTest, NoServerGivesNothing) {
  const std::unique_ptr<TScreenSource> source = MakeX11ScreenSource(":9999");
  EXPECT_TRUE(source->Windows().empty());
  EXPECT_FALSE(source->Grab(0));
}

TEST_F(ScreenCaptureTest, CopyOverThePictureBudgetRaises) {
  SetPictureBudgetBytesForTesting(1000);
  TXConnection x(server_->Display());
  EXPECT_THROW(GrabScreenArea(x, QRect(0, 0, 100, 100)), EOutOfMemory);
  SetPictureBudgetBytesForTesting(0);
}

}  // namespace
}  // namespace pxv
