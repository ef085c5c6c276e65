// Every decoder, conversion and resize asks the one picture budget before it
// allocates, refuses with its one message, and leaves its target as it was.
// A budget of 1 MiB stands in for a small machine; the hostile files exceed
// any machine's budget.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <thread>

#include "colour/pxdib.h"
#include "input/jpeg_decoder.h"
#include "input/loader.h"
#include "input/plugin_picture.h"
#include "input/png_decoder.h"
#include "platform/picture_budget.h"
#include "platform/stream.h"
#include "../colour/bmp_test_files.h"
#include "plugin_blocks.h"
#include "png_builder.h"

namespace pxv {
namespace {

const std::filesystem::path kHostile = std::filesystem::path(PIXVANE_TEST_DATA) / "hostile";
constexpr std::uint64_t kSmallBudget = std::uint64_t(1) << 20;

std::vector<std::uint8_t> Hostile(const char* name) { return ReadWholeFile((kHostile / name).string()); }

// Raises the refusal's message, or fails when there was none.
std::string RefusalOf(const std::function<void()>& act) {
  try {
    act();
  } catch (const EOutOfMemory& e) {
    return e.what();
  }
  return "(nothing refused)";
}

class SmallBudget : public testing::Test {
 protected:
  void SetUp() override { SetPictureBudgetBytesForTesting(kSmallBudget); }
  void TearDown() override { SetPictureBudgetBytesForTesting(0); }
};

struct TBitmapCase {
  const char* name;
  std::function<void(TBitmap&)> act;
  const char* message;
};
void PrintTo(const TBitmapCase& c, std::ostream* os) { *os << c.name; }

class BitmapTargets : public SmallBudget, public testing::WithParamInterface<TBitmapCase> {};

// The target: 600 x 600 at 1 bit (45 000 bytes) fits the budget; at 24 bits it does not.
TEST_P(BitmapTargets, AreRefusedAndKeepWhatTheyHeld) {
  TBitmap held(600, 600, TPixelFormat::pf1bit);
  held.SetPixel(599, 599, clWhite);
  EXPECT_EQ(RefusalOf([&] { GetParam().act(held); }), GetParam().message);
  EXPECT_EQ(held.Width(), 600);
  EXPECT_EQ(held.Height(), 600);
  EXPECT_EQ(held.PixelFormat(), TPixelFormat::pf1bit);
  EXPECT_EQ(held.GetPixel(599, 599), clWhite);
}

const TBitmapCase kBitmapCases[] = {
    {"JpegHeaderBeforeDecompression",
     [](TBitmap& t) { DecodeJPEG(Hostile("progressive_16384x16385.jpg"), t); },
     "Image too big: 16384 x 16385 pixels"},
    {"PngHeader",
     [](TBitmap& t) {
       using namespace test;
       DecodePNG(PngFile({{"IHDR", Ihdr(2000, 2000, 8, 2)}, {"IDAT", Deflate(Bytes(16))}, {"IEND", {}}}), t);
     },
     "Image too big: 2000 x 2000 pixels"},
    {"PlugInBlocks",
     [](TBitmap& t) {
       const test::Bytes info = test::InfoBlock(1000, 1000, 24);
       const test::Bytes pixels(3000u * 1000u, 0);
       PictureFromPlugInBlocks(info.data(), info.size(), pixels.data(), pixels.size(), t);
     },
     "Image too big: 1000 x 1000 pixels"},
    {"Resizing", [](TBitmap& t) { t.SetSize(4000, 4000); }, "Image too big: 4000 x 4000 pixels"},
    {"ChangingThePixelFormat", [](TBitmap& t) { t.SetPixelFormat(TPixelFormat::pf24bit); },
     "Image too big: 600 x 600 pixels"},
    {"HostileJpegFile",
     [](TBitmap& t) { LoadByExtension((kHostile / "progressive_65500x65500.jpg").string(), t, {}); },
     "Image too big: 65500 x 65500 pixels"},
    {"HostileRle4File", [](TBitmap& t) { LoadByExtension((kHostile / "rle4_100000x100000.bmp").string(), t, {}); },
     "Image too big: 100000 x 100000 pixels"},
    {"HostileRle8File", [](TBitmap& t) { LoadByExtension((kHostile / "rle8_100000x100000.bmp").string(), t, {}); },
     "Image too big: 100000 x 100000 pixels"},
};
INSTANTIATE_TEST_SUITE_P(Budget, BitmapTargets, testing::ValuesIn(kBitmapCases),
                         [](const auto& info) { return std::string(info.param.name); });

// 16384 x 16385 at 24 bits (805 MB) fits a budget of 1 GiB, but its
// progressive scans need about as much again for their coefficients: libjpeg
// refuses them before allocating, with the budget's message. The file is
// padded to the megabyte its first scan's blocks take at the least.
TEST(PictureBudget, AProgressiveJpegsCoefficientsGetWhatThePictureLeaves) {
  SetPictureBudgetBytesForTesting(std::uint64_t(1) << 30);
  TBitmap held(3, 2, TPixelFormat::pf4bit);
  std::vector<std::uint8_t> padded = Hostile("progressive_16384x16385.jpg");
  padded.resize(padded.size() + (std::size_t(1) << 20));
  EXPECT_EQ(RefusalOf([&] { DecodeJPEG(padded, held); }), "Image too big: 16384 x 16385 pixels");
  SetPictureBudgetBytesForTesting(0);
  EXPECT_EQ(held.Width(), 3);
  EXPECT_EQ(held.PixelFormat(), TPixelFormat::pf4bit);
}

struct TDibCase {
  const char* name;
  std::function<void(TPxDIB&)> act;
  const char* message;
};
void PrintTo(const TDibCase& c, std::ostream* os) { *os << c.name; }

class DibTargets : public SmallBudget, public testing::WithParamInterface<TDibCase> {};

TEST_P(DibTargets, AreRefusedAndKeepWhatTheyHeld) {
  TPxDIB held;
  held.SetWidth(600);
  held.SetHeight(600);
  held.SetBitCount(1);
  held.SetPixels(599, 599, 1);
  EXPECT_EQ(RefusalOf([&] { GetParam().act(held); }), GetParam().message);
  EXPECT_EQ(held.Width(), 600);
  EXPECT_EQ(held.Height(), 600);
  EXPECT_EQ(held.BitCount(), 1);
  EXPECT_EQ(held.Pixels(599, 599), 1u);
}

const TDibCase kDibCases[] = {
    {"Width", [](TPxDIB& d) { d.SetWidth(20000); }, "Image too big: 20000 x 600 pixels"},
    {"Height", [](TPxDIB& d) { d.SetHeight(-20000); }, "Image too big: 600 x 20000 pixels"},
    {"BitCount", [](TPxDIB& d) { d.SetBitCount(24); }, "Image too big: 600 x 600 pixels"},
    {"ConversionToTrueColour", [](TPxDIB& d) { d.SetPixelFormat(TPxPixelFormat::pxPf24Bit); },
     "Image too big: 600 x 600 pixels"},
    {"ReadingRle4",
     [](TPxDIB& d) {
       const auto bytes = Hostile("rle4_100000x100000.bmp");
       TBorrowedStream stream(bytes.data(), bytes.size());
       d.LoadFromStream(stream);
     },
     "Image too big: 100000 x 100000 pixels"},
    {"ReadingBitFieldsAsTheirTrueColour",
     [](TPxDIB& d) {
       // 16-bit rows of 600 x 600 fit the budget; the 24-bit picture they become does not.
       test::TBmpFile sixteen;
       sixteen.width = sixteen.height = 600;
       sixteen.bits = 16;
       sixteen.pixels.assign(1200u * 600u, 0);
       const auto bytes = sixteen.Bytes();
       TBorrowedStream stream(bytes.data(), bytes.size());
       d.LoadFromStream(stream);
     },
     "Image too big: 600 x 600 pixels"},
};
INSTANTIATE_TEST_SUITE_P(Budget, DibTargets, testing::ValuesIn(kDibCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pxv

TEST(PictureBudget, DataMustHoldTheLeastItsFormatCanCodeThePictureIn) {
  EXPECT_NO_THROW(pxv::CheckDataCanHold(100, 100, 10, 10));
  try {
    pxv::CheckDataCanHold(99, 100, 30000, 20000);
    FAIL() << "a file shorter than its picture's least size was accepted";
  } catch (const pxv::EInvalidGraphic& e) {
    EXPECT_STREQ(e.what(), "File too short for a 30000 x 20000 picture");
  }
}

TEST(PictureBudget, AScopeGivesItsThreadTheAutomaticRoadsSmallerBudget) {
  const std::uint64_t whole = pxv::PictureBudgetBytes();
  {
    const pxv::TPictureBudgetScope automatic(pxv::kAutomaticPicturePixels);
    EXPECT_TRUE(pxv::FitsPictureBudget(8192, 8192, 24));  // 64 M pixels exactly
    EXPECT_FALSE(pxv::FitsPictureBudget(8193, 8192, 24));
    EXPECT_EQ(pxv::PictureBudgetBytes(), std::min(whole, pxv::kAutomaticPicturePixels * 4));
    {
      const pxv::TPictureBudgetScope wider(pxv::kAutomaticPicturePixels * 4);  // the smaller limit holds
      EXPECT_FALSE(pxv::FitsPictureBudget(8193, 8192, 24));
    }
    EXPECT_THROW(pxv::CheckPictureBudget(10000, 10000, 8), pxv::EOutOfMemory);
    bool otherThreadFits = false;  // the scope belongs to this thread alone
    std::thread([&] { otherThreadFits = pxv::FitsPictureBudget(10000, 10000, 8); }).join();
    EXPECT_EQ(otherThreadFits, whole >= 100000000);
  }
  EXPECT_EQ(pxv::PictureBudgetBytes(), whole);
}
