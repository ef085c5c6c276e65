// The geometry operations: mirror and upside down give the picture back and
// agree with `vips flip`, scaling gives the sizes and pixels of the nearest
// pixel (and those of `vips resize --kernel nearest` where both size the same),
// the cut keeps its rectangle in every pixel format.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "filter_test_support.h"
#include "filters/geometry_filters.h"
#include "platform/exceptions.h"
#include "platform/picture_budget.h"

namespace pxv {
namespace {

using test::Noise;
using test::PixelAt;
using test::PixelBytes;
using test::TBgr;

TEST(MirrorAndFlip, TwiceGiveThePictureBack) {
  for (auto* op : {MirrorRows, FlipRows})
    for (int width : {1, 2, 7, 40}) {
      const TBitmap source = Noise(width, 71, std::uint32_t(width));
      TBitmap picture = source;
      op(picture);
      if (width > 1 || op == FlipRows) {
        EXPECT_NE(PixelBytes(picture), PixelBytes(source));
      }
      op(picture);
      EXPECT_EQ(PixelBytes(picture), PixelBytes(source));
    }
}

TEST(MirrorAndFlip, LeftmostBecomesRightmostAndTopBecomesBottom) {
  const TBitmap source = Noise(9, 4, 2);
  TBitmap mirrored = source, flipped = source;
  MirrorRows(mirrored);
  FlipRows(flipped);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 9; ++x) {
      EXPECT_EQ(PixelAt(mirrored, x, y), PixelAt(source, 8 - x, y));
      EXPECT_EQ(PixelAt(flipped, x, y), PixelAt(source, x, 3 - y));
    }
}

TEST(MirrorAndFlip, OnePixelWideMirrorChangesNothing) {
  const TBitmap source = Noise(1, 9, 6);
  TBitmap picture = source;
  MirrorRows(picture);
  EXPECT_EQ(PixelBytes(picture), PixelBytes(source));
}

struct TScaleCase {
  int Size, Percent, Expected;
};

TEST(Scale, SizesAreTruncated) {
  for (const TScaleCase& c : {TScaleCase{25, 10, 2}, TScaleCase{25, 400, 100}, TScaleCase{9, 10, 0},
                              TScaleCase{3, 50, 1}, TScaleCase{1, 25, 0}, TScaleCase{33, 200, 66}})
    EXPECT_EQ(ScaledSize(c.Size, c.Percent), c.Expected) << c.Size << " at " << c.Percent;
}

TEST(Scale, FourHundredPerCentRepeatsEverySourcePixelFourByFour) {
  TBitmap picture = Noise(25, 25, 3);
  const TBitmap source = picture;
  ScalePicture(picture, 400);
  ASSERT_EQ(picture.Width(), 100);
  ASSERT_EQ(picture.Height(), 100);
  EXPECT_EQ(picture.PixelFormat(), TPixelFormat::pfDevice);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) ASSERT_EQ(picture.GetPixel(x, y), source.GetPixel(x / 4, y / 4)) << x << "," << y;
}

TEST(Scale, TenPerCentOfANarrowPictureIsEmpty) {
  TBitmap picture = Noise(9, 40, 3);
  ScalePicture(picture, 10);
  EXPECT_EQ(picture.Width(), 0);
  EXPECT_EQ(picture.Height(), 4);
}

TEST(Scale, OverTheBudgetThePictureStays) {
  const TBitmap source = Noise(100, 100, 5);
  TBitmap picture = source;
  SetPictureBudgetBytesForTesting(100 * 100 * 4 * 4);
  EXPECT_THROW(ScalePicture(picture, 400), EOutOfMemory);
  SetPictureBudgetBytesForTesting(0);
  EXPECT_EQ(PixelBytes(picture), PixelBytes(source));
  EXPECT_EQ(picture.PixelFormat(), TPixelFormat::pf24bit);
}

// 400 × 400 at 32 bits is 640 000 bytes: the result alone fits a budget of a
// million, a filter's undo copy and surface beside it do not; 200 per cent
// leaves room for them.
TEST(Scale, AResultNoFilterCouldWorkOnIsRefused) {
  const TBitmap source = Noise(100, 100, 5);
  TBitmap picture = source;
  SetPictureBudgetBytesForTesting(1'000'000);
  EXPECT_THROW(ScalePicture(picture, 400), EOutOfMemory);
  EXPECT_EQ(PixelBytes(picture), PixelBytes(source));
  ScalePicture(picture, 200);
  SetPictureBudgetBytesForTesting(0);
  EXPECT_EQ(picture.Width(), 200);
}

TEST(Cut, KeepsTheRectangleInEveryFormat) {
  const TRect area = Rect(3, 2, 14, 9);
  for (TPixelFormat format : {TPixelFormat::pf1bit, TPixelFormat::pf4bit, TPixelFormat::pf8bit, TPixelFormat::pf15bit,
                              TPixelFormat::pf16bit, TPixelFormat::pf24bit, TPixelFormat::pfDevice}) {
    TBitmap source = Noise(17, 11, 7);
    source.SetPixelFormat(format);
    TBitmap picture = source;
    CutToArea(picture, area);
    ASSERT_EQ(picture.Width(), 11);
    ASSERT_EQ(picture.Height(), 7);
    EXPECT_EQ(picture.PixelFormat(), format);
    EXPECT_TRUE(std::ranges::equal(picture.Palette(), source.Palette()));
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 11; ++x)
        ASSERT_EQ(picture.GetIndex(x, y), source.GetIndex(x + 3, y + 2)) << BitsPerPixel(format) << ": " << x << "," << y;
  }
}

// The same picture through vips, as binary PPM files.
class VipsPeer : public testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(folder_); }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  TBitmap Run(const TBitmap& picture, const std::string& arguments) {
    const std::filesystem::path in = folder_ / "in.ppm", out = folder_ / "out.ppm";
    {
      std::ofstream file(in, std::ios::binary);
      file << "P6\n" << picture.Width() << " " << picture.Height() << "\n255\n";
      for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
          const TBgr p = PixelAt(picture, x, y);
          file.put(char(p.R)).put(char(p.G)).put(char(p.B));
        }
    }
    const std::string command = "vips " + arguments.substr(0, arguments.find(' ')) + " " + in.string() + " " +
                                out.string() + arguments.substr(arguments.find(' '));
    EXPECT_EQ(std::system((command + " >/dev/null 2>&1").c_str()), 0) << command;
    std::ifstream file(out, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maximum = 0;
    file >> magic;
    // vips writes a comment line after the magic number.
    while (file >> std::ws && file.peek() == '#') file.ignore(1 << 20, '\n');
    file >> width >> height >> maximum;
    file.get();
    TBitmap result(width, height, TPixelFormat::pf24bit);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        std::uint8_t* p = result.ScanLine(y) + 3 * x;
        p[2] = std::uint8_t(file.get()), p[1] = std::uint8_t(file.get()), p[0] = std::uint8_t(file.get());
      }
    return result;
  }

  std::filesystem::path folder_ = std::filesystem::temp_directory_path() / ("pixvane_vips_" + std::to_string(getpid()));
};

TEST_F(VipsPeer, MirrorAndFlipGiveItsPixels) {
  const TBitmap source = Noise(41, 23, 12);
  TBitmap mirrored = source, flipped = source;
  MirrorRows(mirrored);
  FlipRows(flipped);
  EXPECT_EQ(PixelBytes(mirrored), PixelBytes(Run(source, "flip horizontal")));
  EXPECT_EQ(PixelBytes(flipped), PixelBytes(Run(source, "flip vertical")));
}

// vips rounds the scaled size where this program truncates it; on sizes whose
// scaled size is whole both take the source pixel under each target centre.
TEST_F(VipsPeer, ScalingGivesItsNearestPixels) {
  const TBitmap source = Noise(40, 20, 13);
  for (const auto& [percent, factor] : {std::pair{10, "0.1"}, {25, "0.25"}, {50, "0.5"}, {200, "2"}, {400, "4"}}) {
    TBitmap scaled = source;
    ScalePicture(scaled, percent);
    scaled.SetPixelFormat(TPixelFormat::pf24bit);
    EXPECT_EQ(PixelBytes(scaled), PixelBytes(Run(source, std::string("resize ") + factor + " --kernel nearest")))
        << percent;
  }
}

}  // namespace
}  // namespace pxv
