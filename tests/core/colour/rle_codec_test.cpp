#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "colour/colour_reduction_routines.h"
#include "colour/pxdib_errors.h"
#include "engine_test_images.h"

namespace pxv {
namespace {

using test::BytesOf;
using test::IndexAt;
using test::MakeIndexed;
using test::MakeRleImage;
using Bytes = std::vector<std::uint8_t>;

TDIBImage Decode(const TDIBImage& image) {
  return image.Header.biBitCount == 8 ? Convert8BitRLETo8BitRGB(image, false) : Convert4BitRLETo4BitRGB(image, false);
}
TDIBImage Encode(const TDIBImage& image) {
  return image.Header.biBitCount == 8 ? Convert8BitRGBTo8BitRLE(image, false) : Convert4BitRGBTo4BitRLE(image, false);
}

// --- decoding errors ---

struct TBadData {
  const char* name;
  int bits, width, height;
  Bytes data;
  const char* message;
};

class RleBadDataTest : public testing::TestWithParam<TBadData> {};

TEST_P(RleBadDataTest, RaisesInvalidDIB) {
  const TBadData& c = GetParam();
  try {
    Decode(MakeRleImage(c.width, c.height, c.bits, c.data));
    FAIL() << "no exception";
  } catch (const EPxDIBInvalidDIB& e) {
    EXPECT_STREQ(e.what(), c.message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryCode, RleBadDataTest,
    testing::Values(
        TBadData{"EightEndOfLinePastHeight", 8, 2, 1, {0, 0, 0, 0}, "Convert8BitRLETo8BitRGB: Bad RLE Data 1"},
        TBadData{"EightDeltaPastWidth", 8, 2, 2, {0, 2, 3, 0}, "Convert8BitRLETo8BitRGB: Bad RLE Data 2"},
        TBadData{"EightDeltaPastHeight", 8, 2, 2, {0, 2, 0, 3}, "Convert8BitRLETo8BitRGB: Bad RLE Data 2"},
        TBadData{"EightAbsolutePastWidth", 8, 2, 1, {0, 3, 1, 2, 3, 0}, "Convert8BitRLETo8BitRGB: Bad RLE Data 3"},
        TBadData{"EightAbsoluteBelowLastRow", 8, 4, 1, {0, 0, 0, 3, 1, 2, 3, 0},
                 "Convert8BitRLETo8BitRGB: Bad RLE Data 3"},
        TBadData{"EightRunLongerThanRow", 8, 4, 2, {5, 7}, "Convert8BitRLETo8BitRGB: Bad RLE Data 4"},
        TBadData{"EightRunBelowLastRow", 8, 4, 1, {0, 0, 1, 7}, "Convert8BitRLETo8BitRGB: Bad RLE Data 4"},
        TBadData{"FourEndOfLinePastHeight", 4, 2, 1, {0, 0, 0, 0}, "Convert4BitRLETo4BitRGB: Bad RLE Data 5"},
        TBadData{"FourDeltaPastWidth", 4, 2, 2, {0, 2, 3, 0}, "Convert4BitRLETo4BitRGB: Bad RLE Data 6"},
        TBadData{"FourDeltaPastHeight", 4, 2, 2, {0, 2, 0, 3}, "Convert4BitRLETo4BitRGB: Bad RLE Data 6"},
        TBadData{"FourAbsolutePastWidth", 4, 2, 1, {0, 3, 0x12, 0x30}, "Convert4BitRLETo4BitRGB: Bad RLE Data 7"},
        TBadData{"FourAbsoluteBelowLastRow", 4, 4, 1, {0, 0, 0, 3, 0x12, 0x30},
                 "Convert4BitRLETo4BitRGB: Bad RLE Data 7"},
        TBadData{"FourRunLongerThanRow", 4, 4, 2, {5, 0x12}, "Convert4BitRLETo4BitRGB: Bad RLE Data 8"},
        TBadData{"FourRunBelowLastRow", 4, 4, 1, {0, 0, 1, 0x12}, "Convert4BitRLETo4BitRGB: Bad RLE Data 8"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- decoding ---

struct TDecodeCase {
  const char* name;
  int bits, width, height;
  Bytes data;
  std::vector<std::vector<int>> rows;  // expected indices, memory order
};

class RleDecodeTest : public testing::TestWithParam<TDecodeCase> {};

TEST_P(RleDecodeTest, GivesThePixels) {
  const TDecodeCase& c = GetParam();
  TDIBImage source = MakeRleImage(c.width, c.height, c.bits, c.data);
  source.Colors[3] = TRGBQuad{1, 2, 3, 0};
  TDIBImage plain = Decode(source);
  EXPECT_EQ(plain.Header.biCompression, BI_RGB);
  EXPECT_EQ(plain.Header.biSizeImage, 0u);
  EXPECT_EQ(plain.Header.biBitCount, c.bits);
  EXPECT_EQ(plain.Colors[3], source.Colors[3]);
  ASSERT_EQ(plain.Pixels.Size(), std::size_t(c.height) * DIBRowBytes(c.width, c.bits));
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) EXPECT_EQ(IndexAt(plain, x, y), c.rows[y][x]) << "x " << x << " y " << y;
}

INSTANTIATE_TEST_SUITE_P(
    Codes, RleDecodeTest,
    testing::Values(
        TDecodeCase{"EightRunAbsoluteDelta", 8, 5, 2,
                    {2, 5, 0, 3, 1, 2, 3, 0, 0, 0, 0, 2, 1, 0, 1, 9, 0, 1},
                    {{5, 5, 1, 2, 3}, {0, 9, 0, 0, 0}}},
        TDecodeCase{"EightDeltaDownKeepsColumn", 8, 3, 3, {0, 2, 1, 2, 2, 4, 0, 1}, {{0, 0, 0}, {0, 0, 0}, {0, 4, 4}}},
        TDecodeCase{"FourNibblesAlternate", 4, 7, 1, {3, 0x12, 0, 4, 0x34, 0x56, 0, 1}, {{1, 2, 1, 3, 4, 5, 6}}},
        TDecodeCase{"FourOddAbsoluteIsPadded", 4, 5, 2, {0, 3, 0x78, 0x90, 0, 0, 2, 0xAB, 0, 1},
                    {{7, 8, 9, 0, 0}, {10, 11, 0, 0, 0}}},
        TDecodeCase{"EndsWithoutEndOfBitmap", 8, 3, 2, {3, 6, 0, 0, 2, 8}, {{6, 6, 6}, {8, 8, 0}}},
        TDecodeCase{"EndsInsideAbsolute", 8, 8, 1, {2, 4, 0, 6, 1, 2}, {{4, 4, 0, 0, 0, 0, 0, 0}}},
        TDecodeCase{"EndsInsideDelta", 8, 2, 1, {1, 3, 0, 2, 1}, {{3, 0}}},
        TDecodeCase{"EmptyData", 8, 2, 1, {}, {{0, 0}}},
        TDecodeCase{"StopsAtEndOfBitmap", 8, 2, 1, {2, 1, 0, 1, 9, 9, 9, 9}, {{1, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- encoding ---

TEST(RleEncodeTest, ThreeHundredEqualBytesGiveTwoRuns) {
  TDIBImage source = MakeIndexed(300, 1, 8, [](int, int) { return 0x42; });
  TDIBImage rle = Convert8BitRGBTo8BitRLE(source, false);
  EXPECT_EQ(BytesOf(rle), (Bytes{255, 0x42, 45, 0x42, 0, 0, 0, 1}));
  EXPECT_EQ(rle.Header.biCompression, BI_RLE8);
  EXPECT_EQ(rle.Header.biSizeImage, 8u);
}

// The encoder needs room to spare, so the pictures of these exact-byte tests
// end in uniform filler rows that compress well: each gives (width, 0) EOL.
constexpr int kFillerRows = 8;

TDIBImage WithFiller(int width, int bits, const std::vector<std::vector<int>>& rows) {
  int height = int(rows.size()) + kFillerRows;
  return MakeIndexed(width, height, bits, [&](int x, int y) { return y < int(rows.size()) ? rows[y][x] : 0; });
}

Bytes FillerCodes(int pixels, Bytes codes) {
  for (int i = 0; i < kFillerRows; ++i) codes.insert(codes.end(), {std::uint8_t(pixels), 0, 0, 0});
  codes.insert(codes.end(), {0, 1});
  return codes;
}

TEST(RleEncodeTest, LiteralsRunsAndTheStateMachine) {
  // Row 0: the literal 1 2 loses its last byte to the run of 3s and, two bytes
  // long, is written as runs of 1; the final single byte too. Row 1: one literal.
  TDIBImage source = WithFiller(6, 8, {{1, 2, 3, 3, 3, 4}, {10, 11, 12, 13, 14, 15}});
  EXPECT_EQ(BytesOf(Convert8BitRGBTo8BitRLE(source, false)),
            FillerCodes(6, {1, 1, 1, 2, 3, 3, 1, 4, 0, 0,  //
                            0, 6, 10, 11, 12, 13, 14, 15, 0, 0}));
}

TEST(RleEncodeTest, OddLiteralIsPadded) {
  TDIBImage source = WithFiller(5, 8, {{1, 2, 3, 4, 5}});
  EXPECT_EQ(BytesOf(Convert8BitRGBTo8BitRLE(source, false)), FillerCodes(5, {0, 5, 1, 2, 3, 4, 5, 0, 0, 0}));
}

TEST(RleEncodeTest, LongRunsAndLiteralsAreCut) {
  // 8 bits: runs and literals end at 255 bytes.
  std::vector<int> row(600);
  for (int x = 0; x < 600; ++x) row[x] = x < 300 ? 9 : x % 2;
  TDIBImage source = WithFiller(600, 8, {row});
  TDIBImage rle = Convert8BitRGBTo8BitRLE(source, false);
  Bytes expected{255, 9, 45, 9, 0, 255};
  for (int x = 300; x < 555; ++x) expected.push_back(std::uint8_t(x % 2));
  expected.push_back(0);  // pad of the odd literal
  expected.insert(expected.end(), {0, 45});
  for (int x = 555; x < 600; ++x) expected.push_back(std::uint8_t(x % 2));
  expected.insert(expected.end(), {0, 0, 0});
  Bytes all = BytesOf(rle);
  ASSERT_GE(all.size(), expected.size());
  EXPECT_EQ(Bytes(all.begin(), all.begin() + std::ptrdiff_t(expected.size())), expected);
}

TEST(RleEncodeTest, FourBitCountsPixelsNotThePadNibble) {
  // Row 0: bytes 11 (6 times) 10: a run of 12 pixels, then a byte of which one
  // pixel counts. Row 1: a literal of 7 bytes, 13 pixels, padded.
  TDIBImage source = WithFiller(13, 4, {std::vector<int>(13, 1), {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}});
  EXPECT_EQ(BytesOf(Convert4BitRGBTo4BitRLE(source, false)),
            FillerCodes(13, {12, 0x11, 1, 0x10, 0, 0,  //
                             0, 13, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xE0, 0, 0, 0}));
}

TEST(RleEncodeTest, FourBitRunsEndAt127Bytes) {
  TDIBImage source = WithFiller(300, 4, {std::vector<int>(300, 3)});
  Bytes all = BytesOf(Convert4BitRGBTo4BitRLE(source, false));
  ASSERT_GE(all.size(), 6u);
  EXPECT_EQ(Bytes(all.begin(), all.begin() + 6), (Bytes{254, 0x33, 46, 0x33, 0, 0}));
}

TEST(RleEncodeTest, TopDownSourceIsWrittenBottomUp) {
  TDIBImage source = test::MakeImage(8, 6, 8, true);
  for (int x = 0; x < 8; ++x) test::SetIndex(source, x, 0, 5);  // top row in memory
  TDIBImage rle = Convert8BitRGBTo8BitRLE(source, false);
  EXPECT_EQ(rle.Header.biHeight, 6);
  EXPECT_EQ(BytesOf(rle), (Bytes{8, 0, 0, 0, 8, 0, 0, 0, 8, 0, 0, 0, 8, 0, 0, 0, 8, 0, 0, 0, 8, 5, 0, 0, 0, 1}));
}

TEST(RleEncodeTest, KeepsHeaderAndColourTable) {
  TDIBImage source = WithFiller(16, 8, {std::vector<int>(16, 1)});
  source.Colors[1] = TRGBQuad{10, 20, 30, 0};
  source.Header.biClrUsed = 2;
  source.Header.biXPelsPerMeter = 1234;
  TDIBImage rle = Convert8BitRGBTo8BitRLE(source, false);
  EXPECT_EQ(rle.Header.biCompression, BI_RLE8);
  EXPECT_EQ(rle.Header.biClrUsed, 2u);
  EXPECT_EQ(rle.Header.biXPelsPerMeter, 1234);
  EXPECT_EQ(rle.Colors[1], source.Colors[1]);
  EXPECT_EQ(rle.Header.biSizeImage, rle.Pixels.Size());
}

struct TIncompressible {
  const char* name;
  int bits;
  const char* message;
};

class RleCompressionFailedTest : public testing::TestWithParam<TIncompressible> {};

TEST_P(RleCompressionFailedTest, RandomBytesDoNotFit) {
  std::mt19937 random(7);
  TDIBImage source = MakeIndexed(64, 64, GetParam().bits, [&](int, int) { return int(random() % 16) * 17 % 256; });
  if (GetParam().bits == 8)
    for (std::size_t i = 0; i < source.Pixels.Size(); ++i) source.Pixels.Data()[i] = std::uint8_t(random());
  try {
    Encode(source);
    FAIL() << "no exception";
  } catch (const EPxDIBCompressionFailed& e) {
    EXPECT_STREQ(e.what(), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    BothDepths, RleCompressionFailedTest,
    testing::Values(TIncompressible{"Eight", 8, "Convert8BitRGBTo8BitRLE: Compression Failed"},
                    TIncompressible{"Four", 4, "Convert4BitRGBTo4BitRLE: Compression Failed"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- round trips ---

enum class TPattern { RandomRuns, Stripes, Gradient, Checker };

struct TRoundTrip {
  const char* name;
  int bits, width, height;
  TPattern pattern;
};

int PatternIndex(TPattern pattern, int x, int y, int levels, std::mt19937& random, int& runLeft, int& runValue) {
  switch (pattern) {
    case TPattern::RandomRuns:
      // Runs of random length (1 to 300) mixed with single random values.
      if (runLeft == 0) {
        runLeft = random() % 3 == 0 ? 1 : int(random() % 300) + 1;
        runValue = int(random() % unsigned(levels));
      }
      --runLeft;
      return runValue;
    case TPattern::Stripes: return (x / 12 + y / 3) % levels;
    case TPattern::Gradient: return (x * levels / 700 + y) % levels;
    case TPattern::Checker: return ((x / 8 + y / 8) % 2) * (levels - 1);
  }
  return 0;
}

class RleRoundTripTest : public testing::TestWithParam<TRoundTrip> {};

TEST_P(RleRoundTripTest, DecodesBackToTheInput) {
  const TRoundTrip& c = GetParam();
  std::mt19937 random(c.width * 31 + c.height);
  int runLeft = 0, runValue = 0;
  TDIBImage source = MakeIndexed(c.width, c.height, c.bits, [&](int x, int y) {
    return PatternIndex(c.pattern, x, y, 1 << c.bits, random, runLeft, runValue);
  });
  TDIBImage rle = Encode(source);
  EXPECT_EQ(rle.Header.biSizeImage, rle.Pixels.Size());
  EXPECT_LT(rle.Pixels.Size(), source.Pixels.Size());
  EXPECT_EQ(BytesOf(Decode(rle)), BytesOf(source));
}

INSTANTIATE_TEST_SUITE_P(
    OddWidths, RleRoundTripTest,
    testing::Values(TRoundTrip{"EightRandomRunsWidth301", 8, 301, 40, TPattern::RandomRuns},
                    TRoundTrip{"EightRandomRunsWidth777", 8, 777, 9, TPattern::RandomRuns},
                    TRoundTrip{"EightStripesWidth33", 8, 33, 21, TPattern::Stripes},
                    TRoundTrip{"EightGradientWidth1001", 8, 1001, 5, TPattern::Gradient},
                    TRoundTrip{"EightCheckerWidth41", 8, 41, 64, TPattern::Checker},
                    TRoundTrip{"EightWidth5", 8, 5, 17, TPattern::Stripes},
                    TRoundTrip{"FourRandomRunsWidth301", 4, 301, 40, TPattern::RandomRuns},
                    TRoundTrip{"FourRandomRunsWidth555", 4, 555, 12, TPattern::RandomRuns},
                    TRoundTrip{"FourStripesWidth33", 4, 33, 21, TPattern::Stripes},
                    TRoundTrip{"FourGradientWidth1001", 4, 1001, 5, TPattern::Gradient},
                    TRoundTrip{"FourCheckerWidth41", 4, 41, 64, TPattern::Checker},
                    TRoundTrip{"FourWidth31", 4, 31, 40, TPattern::Stripes}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pxv
