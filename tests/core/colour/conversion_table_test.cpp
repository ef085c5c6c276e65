// Every cell of the conversion table, on pictures every format holds exactly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colour/colour_reduction_routines.h"
#include "colour/pxdib_errors.h"
#include "engine_test_images.h"

namespace pxv {
namespace {

using F = TPxPixelFormat;
using test::ColoursOf;

const char* Name(F f) {
  static const char* names[] = {"1Bit", "4Bit", "4BitRLE", "8Bit", "8BitRLE", "24Bit", "Halftone", "HalftoneBW"};
  return names[int(f)];
}

// Black and white blocks: every format, both halftones and the white key
// colour keep it exactly. Blocks of 8 pixels let the RLE formats compress.
TDIBImage BlackAndWhite(bool topDown) {
  TDIBImage image = test::MakeImage(45, 24, 24, topDown);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 45; ++x) test::SetColour(image, x, y, (x / 8 + y / 8) % 2 ? clWhite : clBlack);
  return image;
}

// Colours in picture order, top row first, whatever the row order in memory.
std::vector<TColor> PictureOf(const TDIBImage& image) {
  std::vector<TColor> colours;
  for (int row = 0; row < image.Height(); ++row) {
    int y = image.TopDown() ? row : image.Height() - 1 - row;
    for (int x = 0; x < image.Width(); ++x) colours.push_back(test::ColourAt(image, x, y));
  }
  return colours;
}

struct TCell {
  F from, to;
  bool topDown;
};

std::string CellName(const testing::TestParamInfo<TCell>& info) {
  std::string name = std::string("From") + Name(info.param.from) + "To" + Name(info.param.to);
  return name + (info.param.topDown ? "TopDown" : "");
}

std::vector<TCell> EveryCell() {
  std::vector<TCell> cells;
  const F sources[] = {F::pxPf1Bit, F::pxPf4Bit, F::pxPf4BitRLE, F::pxPf8Bit, F::pxPf8BitRLE, F::pxPf24Bit};
  const F targets[] = {F::pxPf1Bit,     F::pxPf4Bit,   F::pxPf4BitRLE,   F::pxPf8Bit,
                       F::pxPf8BitRLE,  F::pxPf24Bit,  F::pxPfHalftone,  F::pxPfHalftoneBW};
  for (F from : sources)
    for (F to : targets)
      if (from != to) cells.push_back({from, to, false});
  cells.push_back({F::pxPf8Bit, F::pxPf24Bit, true});
  cells.push_back({F::pxPf24Bit, F::pxPf8BitRLE, true});
  cells.push_back({F::pxPf24Bit, F::pxPfHalftone, true});
  return cells;
}

F ResultFormat(F target) {
  return target == F::pxPfHalftone ? F::pxPf8Bit : target == F::pxPfHalftoneBW ? F::pxPf1Bit : target;
}

class ConversionTableTest : public testing::TestWithParam<TCell> {};

TEST_P(ConversionTableTest, KeepsThePictureAndTheSource) {
  const TCell& cell = GetParam();
  TDIBImage original = BlackAndWhite(cell.topDown);
  TDIBImage source = cell.from == F::pxPf24Bit ? std::move(original) : ConvertPixelFormat(original, cell.from, {});
  const std::vector<std::uint8_t> sourceBytes = test::BytesOf(source);
  const std::vector<TColor> picture = PictureOf(BlackAndWhite(cell.topDown));
  for (TPxReduceQuality quality : {TPxReduceQuality::rqLow, TPxReduceQuality::rqHigh}) {
    TConversionOptions options;
    options.Quality = quality;
    TDIBImage result = ConvertPixelFormat(source, cell.to, options);
    EXPECT_EQ(PixelFormatOf(result.Header), ResultFormat(cell.to));
    EXPECT_TRUE(result.Pixels.UseFMO());
    if (PixelFormatOf(result.Header) != F::pxPf24Bit) result = ConvertPixelFormat(result, F::pxPf24Bit, {});
    EXPECT_EQ(PictureOf(result), picture);
  }
  EXPECT_EQ(test::BytesOf(source), sourceBytes);
}

INSTANTIATE_TEST_SUITE_P(EveryCell, ConversionTableTest, testing::ValuesIn(EveryCell()), CellName);

TEST(ConversionTableTest, Rle8ToTrueColourInOneCall) {
  TDIBImage rle = test::MakeRleImage(4, 2, 8, {4, 1, 0, 0, 2, 2, 2, 0, 0, 0, 0, 1});
  rle.Colors[1] = QuadOf(RGB(10, 20, 30));
  rle.Colors[2] = QuadOf(RGB(40, 50, 60));
  TDIBImage result = ConvertPixelFormat(rle, F::pxPf24Bit, {});
  EXPECT_EQ(result.Header.biBitCount, 24);
  EXPECT_EQ(result.Header.biCompression, BI_RGB);
  EXPECT_EQ(ColoursOf(result), (std::vector<TColor>{RGB(10, 20, 30), RGB(10, 20, 30), RGB(10, 20, 30), RGB(10, 20, 30),
                                                    RGB(40, 50, 60), RGB(40, 50, 60), RGB(0, 0, 0), RGB(0, 0, 0)}));
}

TEST(ConversionTableTest, ExpansionKeepsTheColourTable) {
  TDIBImage source = test::MakeIndexed(9, 3, 4, [](int x, int) { return x % 16; });
  source.Header.biClrUsed = 16;
  source.Colors[5] = QuadOf(RGB(1, 2, 3));
  for (F to : {F::pxPf8Bit, F::pxPf24Bit}) {
    TDIBImage result = ConvertPixelFormat(source, to, {});
    EXPECT_EQ(result.Header.biClrUsed, 16u);
    EXPECT_EQ(result.Colors[5], source.Colors[5]);
  }
}

struct TAnnouncement {
  const char* name;
  F from, to;
  std::string message;  // empty: none
  int steps;
};

class ProgressTest : public testing::TestWithParam<TAnnouncement> {};

TEST_P(ProgressTest, AnnouncesThePaletteBuildingReductions) {
  const TAnnouncement& c = GetParam();
  TDIBImage colourful = test::MakeTrueColour(64, 64, [](int x, int y) {
    return RGB(std::uint8_t(x / 16 * 80), std::uint8_t(y / 16 * 80), 0);
  });
  TDIBImage source = c.from == F::pxPf24Bit ? std::move(colourful) : ConvertPixelFormat(colourful, c.from, {});
  std::vector<std::string> log;
  TReductionProgress progress;
  progress.Begin = [&](const std::string& message, int steps) { log.push_back(message + " " + std::to_string(steps)); };
  progress.Step = [&](int done) { EXPECT_LT(done, c.steps); };
  progress.End = [&] { log.push_back("end"); };
  TConversionOptions options;
  options.Progress = &progress;
  ConvertPixelFormat(source, c.to, options);
  if (c.message.empty())
    EXPECT_TRUE(log.empty());
  else
    EXPECT_EQ(log, (std::vector<std::string>{c.message + " " + std::to_string(c.steps), "end"}));
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ProgressTest,
    testing::Values(TAnnouncement{"TrueTo4", F::pxPf24Bit, F::pxPf4Bit, "PixelFormat 24Bit -> 4Bit", 16},
                    TAnnouncement{"TrueTo4RLE", F::pxPf24Bit, F::pxPf4BitRLE, "PixelFormat 24Bit -> 4BitRLE", 16},
                    TAnnouncement{"TrueTo8", F::pxPf24Bit, F::pxPf8Bit, "PixelFormat 24Bit -> 8Bit", 256},
                    TAnnouncement{"TrueTo8RLE", F::pxPf24Bit, F::pxPf8BitRLE, "PixelFormat 24Bit -> 8BitRLE", 256},
                    TAnnouncement{"EightTo4", F::pxPf8Bit, F::pxPf4Bit, "PixelFormat 8Bit -> 4Bit", 16},
                    TAnnouncement{"EightTo4RLE", F::pxPf8Bit, F::pxPf4BitRLE, "PixelFormat 8Bit -> 4BitRLE", 16},
                    TAnnouncement{"Rle8To4", F::pxPf8BitRLE, F::pxPf4Bit, "PixelFormat 8BitRLE -> 4Bit", 16},
                    TAnnouncement{"Rle8To4RLE", F::pxPf8BitRLE, F::pxPf4BitRLE, "PixelFormat 8BitRLE -> 4BitRLE", 16},
                    TAnnouncement{"TrueToKey", F::pxPf24Bit, F::pxPf1Bit, "", 0},
                    TAnnouncement{"TrueToHalftone", F::pxPf24Bit, F::pxPfHalftone, "", 0},
                    TAnnouncement{"EightToTrue", F::pxPf8Bit, F::pxPf24Bit, "", 0},
                    TAnnouncement{"FourTo8", F::pxPf4Bit, F::pxPf8Bit, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgressTest, EndIsFiredAlsoOnFailure) {
  TDIBImage noise = test::MakeTrueColour(64, 64, [](int x, int y) { return TColor((x * 7919 + y * 104729) * 2654435761u); });
  int begins = 0, ends = 0;
  TReductionProgress progress;
  progress.Begin = [&](const std::string&, int) { ++begins; };
  progress.End = [&] { ++ends; };
  TConversionOptions options;
  options.Progress = &progress;
  EXPECT_THROW(ConvertPixelFormat(noise, F::pxPf8BitRLE, options), EPxDIBCompressionFailed);
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(ends, 1);
}

TEST(ConversionTableTest, IntermediateAndHeapResults) {
  TDIBImage source = BlackAndWhite(false);
  TConversionOptions options;
  options.UseFMO = false;
  EXPECT_FALSE(ConvertPixelFormat(source, F::pxPf4BitRLE, options).Pixels.UseFMO());
}

}  // namespace
}  // namespace pxv
