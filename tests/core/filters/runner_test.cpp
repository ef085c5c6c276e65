// The runners: undo snapshot, pixel format, status texts, the preview flag,
// failures, codes that are not built, and the dispatch table itself.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <set>
#include <stdexcept>

#include "filters/filter_runner.h"
#include "filters/filter_table.h"
#include "filter_test_support.h"
#include "platform/busy_guard.h"
#include "platform/exceptions.h"
#include "platform/picture_budget.h"

namespace pxv::test {
namespace {

const QString kWorking = QStringLiteral("フィルタ処理中.....PleaseWait");
const QString kFinished = QStringLiteral("フィルタ処理は終了しました。");

std::vector<int> TrueColourCodes() {
  std::vector<int> codes;
  for (const TFilterFamily& family : FilterFamilies())
    for (const TTrueColourFilter& filter : family.TrueColour) codes.push_back(int(filter.Code));
  return codes;
}

std::vector<int> SurfaceCodes() {
  std::vector<int> codes;
  for (const TFilterFamily& family : FilterFamilies())
    for (const TSurfaceFilter& filter : family.Surface) codes.push_back(int(filter.Code));
  return codes;
}

TBitmap PalettePicture() {
  TBitmap picture = Noise(9, 5, 3);
  picture.SetPixelFormat(TPixelFormat::pf8bit);
  return picture;
}

TEST(FilterTable, EveryCodeOnceAndInItsRunnersRange) {
  std::set<int> seen;
  for (int code : TrueColourCodes()) {
    EXPECT_TRUE(code >= 12 && code <= 38) << code;
    EXPECT_TRUE(seen.insert(code).second) << "twice: " << code;
    EXPECT_NE(FindTrueColourFilter(TFilterCode(code))->Run, nullptr) << code;
  }
  for (int code : SurfaceCodes()) {
    EXPECT_TRUE(code >= 2 && code <= 11) << code;
    EXPECT_TRUE(seen.insert(code).second) << "twice: " << code;
    EXPECT_NE(FindSurfaceFilter(TFilterCode(code))->RunOnSurface, nullptr) << code;
  }
  for (int code : {2, 4, 8, 9, 12, 16, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 37})
    EXPECT_TRUE(seen.count(code)) << "not built: " << code;
}

TEST(FilterRunner, CodesNotBuiltLeaveEverythingAlone) {
  for (int code : {0, 1, 3, 5, 6, 7, 39, 1000}) {
    TRecordingHost host;
    TBitmap picture = PalettePicture();
    const auto before = PixelBytes(picture);
    ApplyFilter(host, TFilterCode(code), 0, picture);
    ApplySurfaceFilter(host, TFilterCode(code), 1, 2, 3, 4, picture);
    EXPECT_EQ(picture.PixelFormat(), TPixelFormat::pf8bit);
    EXPECT_EQ(PixelBytes(picture), before);
    EXPECT_TRUE(host.statusLog.empty());
    EXPECT_TRUE(host.document.UndoPicture().Empty());
  }
}

TEST(FilterRunner, AnEmptyPictureIsLeftAsItIsWithoutAnError) {
  for (int code : TrueColourCodes()) {
    TRecordingHost host;
    TBitmap picture;
    EXPECT_NO_THROW(ApplyFilter(host, TFilterCode(code), 0, picture)) << code;
    EXPECT_TRUE(picture.Empty());
    EXPECT_TRUE(host.statusLog.empty());
  }
  for (int code : SurfaceCodes()) {
    TRecordingHost host;
    TBitmap picture;
    EXPECT_NO_THROW(ApplySurfaceFilter(host, TFilterCode(code), 0, 0, 0, 0, picture)) << code;
    EXPECT_TRUE(picture.Empty());
  }
}

TEST(FilterRunner, APalettePictureIsTrueColourAfterEveryCodeButTheMask) {
  for (int code : TrueColourCodes()) {
    if (code == 15) continue;  // its result is a monochrome mask
    TRecordingHost host;
    TBitmap picture = PalettePicture();
    ApplyFilter(host, TFilterCode(code), 1, picture);
    EXPECT_EQ(picture.PixelFormat(), TPixelFormat::pf24bit) << code;
  }
  for (int code : SurfaceCodes()) {
    TRecordingHost host;
    TBitmap picture = PalettePicture();
    ApplySurfaceFilter(host, TFilterCode(code), 1, 2, 3, 4, picture);
    EXPECT_EQ(picture.PixelFormat(), TPixelFormat::pf24bit) << code;
  }
}

TEST(FilterRunner, StatusTextsAndTheTimeOfATrueColourCode) {
  TRecordingHost host;
  host.status[2] = QStringLiteral("/home");
  TBitmap picture = Noise(5, 5);
  ApplyFilter(host, TFilterCode::LuminanceSum, 0, picture);
  ASSERT_EQ(host.statusLog.size(), 3u);
  EXPECT_EQ(host.statusLog[0], kWorking);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]+ms$")).match(host.statusLog[1]).hasMatch())
      << host.statusLog[1].toStdString();
  EXPECT_EQ(host.statusLog[2], kFinished);
  EXPECT_EQ(host.redraws, 1);
}

TEST(FilterRunner, SurfaceCodesShowNoTime) {
  TRecordingHost host;
  host.status[3] = QStringLiteral("earlier");
  TBitmap picture = Noise(5, 5);
  ApplySurfaceFilter(host, TFilterCode::Negative, 0, 0, 0, 0, picture);
  EXPECT_EQ(host.statusLog, (std::vector<QString>{kWorking, kFinished}));
  EXPECT_EQ(host.status[3], QStringLiteral("earlier"));
  EXPECT_EQ(host.redraws, 1);
}

TEST(FilterRunner, TheSnapshotIsTakenBeforeTheDialogOpens) {
  TRecordingHost host;
  const TBitmap original = PalettePicture();
  TBitmap picture = original;
  bool sawSnapshot = false;
  ApplyFilter(host, TFilterCode::Contrast, 0, picture, [&](TFilterArguments& arguments) {
    sawSnapshot = PixelBytes(host.document.UndoPicture()) == PixelBytes(original) && host.document.UndoPicture().PixelFormat() == TPixelFormat::pf8bit;
    arguments.Strength = 0;  // the dialog closed without a change
    return true;
  });
  EXPECT_TRUE(sawSnapshot);
  // "戻す" then gives the picture exactly as it was, palette format included.
  picture = host.document.UndoPicture();
  EXPECT_EQ(picture.PixelFormat(), TPixelFormat::pf8bit);
  EXPECT_EQ(PixelBytes(picture), PixelBytes(original));
}

TEST(FilterRunner, TheSnapshotReusesTheUndoPicturesMemory) {
  TRecordingHost host;
  TBitmap picture = Noise(64, 64);
  host.document.TakeUndoSnapshotOf(Noise(64, 64, 9));
  const std::uint8_t* memory = host.document.UndoPicture().Bits();
  ApplySurfaceFilter(host, TFilterCode::Negative, 0, 0, 0, 0, picture);
  EXPECT_EQ(host.document.UndoPicture().Bits(), memory);
  EXPECT_EQ(PixelBytes(host.document.UndoPicture()), PixelBytes(Noise(64, 64)));
}

TEST(FilterRunner, APreviewTakesNoSnapshot) {
  TRecordingHost host;
  host.document.TakeUndoSnapshotOf(Noise(2, 2, 5));
  const auto undoBefore = PixelBytes(host.document.UndoPicture());
  TBitmap picture = Noise(7, 3);
  {
    TPreviewScope preview(host.document);
    ApplySurfaceFilter(host, TFilterCode::AndColour, 1, 2, 3, 0, picture);
    ApplyFilter(host, TFilterCode::ColourCorrect, 0, picture);
  }
  EXPECT_FALSE(host.document.PreviewActive());
  EXPECT_EQ(PixelBytes(host.document.UndoPicture()), undoBefore);
}

TEST(FilterRunner, APreviewThatThrowsClearsTheFlagAndLaterFiltersSnapshotAgain) {
  TRecordingHost host;
  host.document.TakeUndoSnapshotOf(Noise(2, 2, 5));
  const auto undoBefore = PixelBytes(host.document.UndoPicture());
  TBitmap picture = Noise(7, 3);
  EXPECT_THROW(
      {
        TPreviewScope preview(host.document);
        ApplyFilter(host, TFilterCode::ColourCorrect, 0, picture, [](TFilterArguments&) -> bool { throw EOutOfMemory("Out of memory"); });
      },
      EOutOfMemory);
  EXPECT_FALSE(host.document.PreviewActive());
  EXPECT_EQ(PixelBytes(host.document.UndoPicture()), undoBefore);
  ApplySurfaceFilter(host, TFilterCode::Negative, 0, 0, 0, 0, picture);
  EXPECT_EQ(host.document.UndoPicture().Width(), 7);
}

// The panel shows the failure's first line (the error box the whole message),
// never the end text of a run that worked.
TEST(FilterRunner, AFailedFilterLeavesItsFirstLineInPanel2AndKeepsTheSnapshot) {
  TRecordingHost host;
  host.status[2] = QStringLiteral("/pictures");
  const TBitmap original = Noise(4, 4);
  TBitmap picture = original;
  EXPECT_THROW(ApplyFilter(host, TFilterCode::Contrast, 0, picture,
                           [](TFilterArguments&) -> bool { throw std::runtime_error("dialog failed\nsecond line"); }),
               std::runtime_error);
  EXPECT_EQ(host.status[2], QStringLiteral("dialog failed"));
  EXPECT_EQ(PixelBytes(host.document.UndoPicture()), PixelBytes(original));
}

// Each runner asks for the undo copy, the picture in its format and a working
// surface together, before it changes anything.
TEST(FilterRunner, APictureTheRunCannotHoldIsRefusedUnchanged) {
  // 100 × 100 at 24 bits is 30 000 bytes; a run holds three such pictures.
  for (const bool surface : {false, true}) {
    TRecordingHost host;
    host.document.TakeUndoSnapshotOf(Noise(2, 2, 5));
    const auto undoBefore = PixelBytes(host.document.UndoPicture());
    const TBitmap original = Noise(100, 100, 3);
    TBitmap picture = original;
    SetPictureBudgetBytesForTesting(80'000);
    if (surface) EXPECT_THROW(ApplySurfaceFilter(host, TFilterCode::AndColour, 0, 0, 0, 0, picture), EOutOfMemory);
    else EXPECT_THROW(ApplyFilter(host, TFilterCode::Contrast, 0, picture), EOutOfMemory);
    SetPictureBudgetBytesForTesting(0);
    EXPECT_EQ(PixelBytes(picture), PixelBytes(original));
    EXPECT_EQ(picture.PixelFormat(), TPixelFormat::pf24bit);
    EXPECT_EQ(PixelBytes(host.document.UndoPicture()), undoBefore);
    EXPECT_EQ(host.status[2], QStringLiteral("Image too big: 100 x 100 pixels"));
  }
}

TEST(FilterRunner, ACancelledDialogRunsNoOperation) {
  TRecordingHost host;
  const TBitmap original = Noise(4, 4);
  TBitmap picture = original;
  ApplyFilter(host, TFilterCode::Contrast, 0, picture, [](TFilterArguments& arguments) {
    arguments.Strength = 100;
    return false;
  });
  EXPECT_EQ(PixelBytes(picture), PixelBytes(original));
  EXPECT_EQ(host.status[2], kFinished);
}

TEST(FilterRunner, TheDialogReceivesTheParameterAndTheArea) {
  TRecordingHost host;
  host.area = Rect(1, 2, 3, 4);
  TBitmap picture = Noise(4, 4);
  TFilterArguments seen;
  ApplyFilter(host, TFilterCode::LuminanceSum, 5, picture, [&](TFilterArguments& arguments) {
    seen = arguments;
    return true;
  });
  EXPECT_EQ(seen.Parameter, 5);
  EXPECT_EQ(seen.Area, Rect(1, 2, 3, 4));
}

TEST(FilterRunner, ARunnerIsRefusedWhileAnotherLoopIsBusy) {
  TRecordingHost host;
  host.status[2] = QStringLiteral("before");
  TBitmap picture = Noise(4, 4);
  const auto before = PixelBytes(picture);
  {
    TBusyGuard other(QStringLiteral("another loop"));
    EXPECT_THROW(ApplySurfaceFilter(host, TFilterCode::Negative, 0, 0, 0, 0, picture), EAssertionFailed);
  }
  EXPECT_EQ(PixelBytes(picture), before);
  EXPECT_NE(host.status[2], kWorking);
  EXPECT_NE(host.status[2], kFinished);
  EXPECT_FALSE(TBusyGuard::Active());
}

}  // namespace
}  // namespace pxv::test
