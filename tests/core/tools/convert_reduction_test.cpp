// --bmp and --reduce: the BMP colour-reduction dialog's depths and the palette
// menu's reductions on the command line.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <set>

#include "colour/colour_reduction.h"
#include "support/pictures.h"
#include "convert_process.h"
#include "test_pictures.h"

namespace pxv::test {
namespace {

namespace fs = std::filesystem;

// Blocks of a few colours with pure white among them: every depth compresses,
// and the 1-bit key colour has something to keep.
TBitmap BlockPicture() {
  const TColor colours[5] = {clWhite, RGB(250, 250, 250), RGB(200, 30, 40), RGB(20, 90, 200), RGB(255, 255, 0)};
  TBitmap picture(61, 33, TPixelFormat::pf24bit);
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) picture.SetPixel(x, y, colours[(x / 12 + y / 11) % 5]);
  return picture;
}

struct TBMPCase {
  const char* name;
  const char* word;
  int bits;
  std::uint32_t compression;
};

class ConvertBMPDepth : public testing::TestWithParam<TBMPCase> {};

TEST_P(ConvertBMPDepth, WritesTheDialogsFile) {
  TTempFolder folder;
  const TBitmap picture = BlockPicture();
  SavePicture(picture, folder / "blocks", 2);
  const TRunResult run = RunConvert(folder.Root(), {"-q", "--bmp", GetParam().word, "blocks.PNG"});
  ASSERT_EQ(run.Status, 0) << run.Err;
  const std::string file = ReadBytes(folder / "blocks.BMP");
  ASSERT_GE(file.size(), 54u);
  TBitmapInfoHeader header;
  std::memcpy(&header, file.data() + 14, sizeof header);
  EXPECT_EQ(header.biBitCount, GetParam().bits);
  EXPECT_EQ(header.biCompression, GetParam().compression);
  // Five colours fit every depth but one bit, where only pure white stays white.
  const TBitmap written = LoadPicture(folder / "blocks.BMP");
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) {
      const TColor expected =
          GetParam().bits == 1 ? (picture.GetPixel(x, y) == clWhite ? clWhite : clBlack) : picture.GetPixel(x, y);
      ASSERT_EQ(written.GetPixel(x, y), expected) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryChoice, ConvertBMPDepth,
                         testing::Values(TBMPCase{"TrueColour", "24", 24, BI_RGB}, TBMPCase{"Eight", "8", 8, BI_RGB},
                                         TBMPCase{"EightRLE", "8rle", 8, BI_RLE8}, TBMPCase{"Four", "4", 4, BI_RGB},
                                         TBMPCase{"FourRLE", "4rle", 4, BI_RLE4}, TBMPCase{"One", "1", 1, BI_RGB}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConvertBMPDepthErrors, IncompressiblePictureWritesNothing) {
  TTempFolder folder;
  TBitmap noise(64, 64, TPixelFormat::pf24bit);
  std::mt19937 random(3);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) noise.SetPixel(x, y, TColor(random() & 0xFFFFFF));
  SavePicture(noise, folder / "noise", 2);
  const TRunResult run = RunConvert(folder.Root(), {"-q", "--bmp", "8rle", "noise.PNG"});
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err, "noise.PNG: Convert8BitRGBTo8BitRLE: Compression Failed\n"
                     "pixvane-convert: 1 of 1 files failed\n");
  EXPECT_FALSE(fs::exists(folder / "noise.BMP"));
}

TEST(ConvertBMPDepthErrors, OtherOutputFormatIsWrongUsage) {
  TTempFolder folder;
  const TRunResult run = RunConvert(folder.Root(), {"--bmp", "8", "--to", "png", "x.png"});
  EXPECT_EQ(run.Status, 2);
  EXPECT_NE(run.Err.find("--bmp writes BMP files and cannot be used with another --to"), std::string::npos);
}

struct TReduceCase {
  const char* name;
  std::vector<std::string> options;
  TPixelFormat format;
  std::size_t maxColours;
};

class ConvertReduce : public testing::TestWithParam<TReduceCase> {};

TEST_P(ConvertReduce, GivesTheMenusPicture) {
  TTempFolder folder;
  SavePicture(MakePicture(TPictureKind::TrueColour), folder / "picture", 2);
  std::vector<std::string> arguments{"-q", "--to", "bmp"};
  arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
  arguments.push_back("picture.PNG");
  const TRunResult run = RunConvert(folder.Root(), arguments);
  ASSERT_EQ(run.Status, 0) << run.Err;
  const TBitmap written = LoadPicture(folder / "picture.BMP");
  EXPECT_EQ(written.PixelFormat(), GetParam().format);
  EXPECT_LE(ColoursOf(written).size(), GetParam().maxColours);
}

INSTANTIATE_TEST_SUITE_P(
    PaletteMenu, ConvertReduce,
    testing::Values(TReduceCase{"To256", {"--reduce", "256"}, TPixelFormat::pf8bit, 91},
                    TReduceCase{"To16", {"--reduce", "16"}, TPixelFormat::pf4bit, 16},
                    TReduceCase{"Halftone", {"--reduce=halftone"}, TPixelFormat::pf8bit, 215},
                    TReduceCase{"Mono", {"-r", "mono"}, TPixelFormat::pf1bit, 2},
                    TReduceCase{"SixteenThenFull", {"-r16", "-rfull"}, TPixelFormat::pf24bit, 16}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConvertReduceColours, HalftoneUsesTheEnginesPalette) {
  TTempFolder folder;
  SavePicture(MakePicture(TPictureKind::TrueColour), folder / "picture", 2);
  const TRunResult run = RunConvert(folder.Root(), {"-q", "--to", "png", "--reduce", "halftone", "picture.PNG"});
  ASSERT_EQ(run.Status, 0) << run.Err;
  std::set<TColor> halftone;
  for (const TRGBQuad& q : EngineHalftonePalette()) halftone.insert(ColorOf(q));
  for (TColor c : ColoursOf(LoadPicture(folder / "picture.PNG"))) EXPECT_TRUE(halftone.count(c)) << std::hex << c;
}

}  // namespace
}  // namespace pxv::test
