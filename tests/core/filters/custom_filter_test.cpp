// The custom 3 × 3 filter: the emboss of flat and black pictures, the
// kernel's orientation, the rounding of halves, and the cells it refuses.
#include <gtest/gtest.h>

#include "filter_test_support.h"
#include "filters/custom_filter.h"

namespace pxv {
namespace {

using test::PixelAt;
using test::TBgr;

TBitmap Flat(int width, int height, TBgr colour) {
  return test::Filled(width, height, RGB(std::uint8_t(colour.R), std::uint8_t(colour.G), std::uint8_t(colour.B)));
}

bool IsFrame(const TBitmap& picture, int x, int y) {
  return x == 0 || y == 0 || x == picture.Width() - 1 || y == picture.Height() - 1;
}

TEST(CustomFilter, FlatPictureGivesTheChosenColourInsideAWhiteFrame) {
  TCustomFilterOptions options;
  options.Red = 10, options.Green = 20, options.Blue = 30;
  for (TBgr grey : {TBgr{90, 90, 90}, TBgr{0, 0, 0}}) {  // a black centre gives q = 0
    TBitmap picture = Flat(7, 5, grey);
    CustomFilter(picture, options);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 7; ++x)
        EXPECT_EQ(PixelAt(picture, x, y), (IsFrame(picture, x, y) ? TBgr{255, 255, 255} : TBgr{30, 20, 10}));
  }
}

TEST(CustomFilter, WithoutTheColourTheCentreGetsTheDifference) {
  TBitmap picture = Flat(3, 3, {1, 0, 0});  // every packed value 1
  picture.ScanLine(1)[3] = 3;               // the centre: packed 3
  TCustomFilterOptions options;
  options.UseColour = false;
  options.Strength = 10;
  CustomFilter(picture, options);
  // S = 4 × 3 − 4 = 8, q = 8 / 3, d = 26.67: blue 3 + d, green and red 0 + d.
  EXPECT_EQ(PixelAt(picture, 1, 1), (TBgr{30, 27, 27}));
}

TEST(CustomFilter, GridRowsPickColumnsAndGridColumnsPickRows) {
  // Only the cell of grid row 0, column 1: it weighs the pixel left of the
  // centre, (x − 1, y), not the one above it.
  TBitmap picture = Flat(3, 3, {1, 0, 0});
  picture.ScanLine(1)[0] = 2;  // (0, 1), left of the centre: packed 2
  TCustomFilterOptions options;
  options.Kernel = {{{0, 1, 0}, {0, 0, 0}, {0, 0, 0}}};
  CustomFilter(picture, options);
  // q = 2 / 1, d = 100: 128 + 100. Read transposed it would be 128 + 50.
  EXPECT_EQ(PixelAt(picture, 1, 1), (TBgr{228, 228, 228}));
}

TEST(CustomFilter, ExactHalvesRoundToEven) {
  TBitmap picture = Flat(3, 3, {7, 7, 7});
  TCustomFilterOptions options;
  options.Kernel = {{{0, 0, 0}, {0, 0.25L, 0}, {0, 0, 0}}};
  options.Strength = 2;  // d = 0.5
  options.Red = 128, options.Green = 127, options.Blue = 0;
  CustomFilter(picture, options);
  EXPECT_EQ(PixelAt(picture, 1, 1), (TBgr{0, 128, 128}));
}

TEST(CustomFilter, PicturesWithoutInteriorTurnWhite) {
  TBitmap picture = Flat(2, 6, {1, 2, 3});
  CustomFilter(picture, {});
  for (int y = 0; y < 6; ++y) EXPECT_EQ(PixelAt(picture, 1, y), (TBgr{255, 255, 255}));
}

// The filter as written: every weighted sum in extended precision.
TBitmap LiteralCustom(const TBitmap& source, const TCustomFilterOptions& o) {
  TBitmap result = source;
  const auto packed = [&](int x, int y) {
    const TBgr p = PixelAt(source, x, y);
    return Extended(p.B + 256 * p.G + 65536 * p.R);
  };
  for (int y = 0; y < source.Height(); ++y)
    for (int x = 0; x < source.Width(); ++x) {
      std::uint8_t* out = result.ScanLine(y) + 3 * x;
      if (IsFrame(source, x, y)) {
        out[0] = out[1] = out[2] = 255;
        continue;
      }
      Extended sum = 0;
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) sum += o.Kernel[std::size_t(r)][std::size_t(c)] * packed(x + r - 1, y + c - 1);
      const Extended centre = packed(x, y);
      const Extended d = o.Strength * (centre == 0 ? 0 : sum / centre);
      const TBgr p = PixelAt(source, x, y);
      out[0] = ClampToByte((o.UseColour ? o.Blue : p.B) + d);
      out[1] = ClampToByte((o.UseColour ? o.Green : p.G) + d);
      out[2] = ClampToByte((o.UseColour ? o.Red : p.R) + d);
    }
  return result;
}

TEST(CustomFilter, WholeAndFractionalKernelsGiveTheExtendedSums) {
  const TKernel kernels[] = {kDefaultKernel,
                             {{{1, 2, -3}, {1048576, -7, 0}, {5, 0, -1}}},
                             {{{0.5L, -1.25L, 0}, {2, -3, 1}, {0, 0.1L, 7}}}};
  for (const TKernel& kernel : kernels)
    for (bool useColour : {true, false}) {
      TCustomFilterOptions options;
      options.Kernel = kernel;
      options.UseColour = useColour;
      options.Strength = 37;
      options.Red = 3, options.Green = 140, options.Blue = 250;
      const TBitmap source = test::Noise(23, 40, 17);
      TBitmap picture = source;
      CustomFilter(picture, options);
      EXPECT_EQ(test::PixelBytes(picture), test::PixelBytes(LiteralCustom(source, options)));
    }
}

// Pixels of packed values 0 to 7: many black centres, and sums that land
// exactly on halves.
TBitmap SmallValuesPicture(int width, int height) {
  TBitmap picture = test::Noise(width, height, 5);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = picture.ScanLine(y) + 3 * x;
      p[0] = std::uint8_t(p[0] & 7), p[1] = 0, p[2] = 0;
    }
  return picture;
}

TEST(CustomFilter, WholeKernelsInLanesGiveTheFormulasBytes) {
  const TKernel kernels[] = {kDefaultKernel,
                             {{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}},
                             {{{0, -1, 0}, {-1, 5, -1}, {0, -1, 0}}},
                             {{{-1, -1, -1}, {-1, 8, -1}, {-1, -1, -1}}},
                             {{{-2, -1, 0}, {-1, 1, 1}, {0, 1, 2}}},
                             {{{0, 0, 0}, {0, 0, 0}, {0, 1, 0}}},
                             {{{100, 0, -27}, {0, 0, 0}, {0, 0, 0}}},   // magnitudes 127: the last for the lanes
                             {{{100, 0, -28}, {0, 0, 0}, {0, 0, 0}}},   // 128: the formula's road
                             {{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}}};
  const TBitmap pictures[] = {test::Noise(37, 6, 11), SmallValuesPicture(29, 7),
                              test::Noise(10, 4, 3), test::Noise(9, 4, 4)};
  for (bool avx2 : {true, false}) {
    AllowCustomFilterAvx2ForTesting(avx2);
    for (const TKernel& kernel : kernels)
      for (int strength : {0, 1, 3, 50, 100})
        for (bool useColour : {true, false})
          for (const TBitmap& source : pictures) {
            TCustomFilterOptions options;
            options.Kernel = kernel;
            options.Strength = strength;
            options.UseColour = useColour;
            options.Red = 3, options.Green = 128, options.Blue = 250;
            TBitmap picture = source;
            CustomFilter(picture, options);
            ASSERT_EQ(test::PixelBytes(picture), test::PixelBytes(LiteralCustom(source, options)))
                << "kernel " << kernel[0][0] << " " << kernel[1][1] << " " << kernel[2][1] << ", strength "
                << strength << ", colour " << useColour << ", width " << source.Width() << ", AVX2 " << avx2;
          }
  }
  AllowCustomFilterAvx2ForTesting(true);
}

TEST(CustomFilter, HalvesMissedByExtendedArithmeticComeOutAsTheFormulaGives) {
  // S = −25 and centre 6 at strength 15: d is −62.5 in exact arithmetic and
  // a hair off it in extended, where every other pixel of the row is exact.
  TBitmap source = Flat(10, 3, {6, 0, 0});
  source.ScanLine(1)[0] = 25;
  TCustomFilterOptions options;
  options.Kernel = {{{0, -1, 0}, {0, 0, 0}, {0, 0, 0}}};
  options.Strength = 15;
  for (int base : {63, 100, 187, 250}) {
    options.Red = options.Green = options.Blue = base;
    TBitmap picture = source;
    CustomFilter(picture, options);
    EXPECT_EQ(test::PixelBytes(picture), test::PixelBytes(LiteralCustom(source, options))) << base;
  }
}

struct TCell {
  const char* Text;
  Extended Value;
};

TEST(KernelCells, DecimalNumbersInTheCLocale) {
  for (const TCell& cell : {TCell{"1.5", 1.5L}, TCell{" -2 ", -2}, TCell{"+3", 3}, TCell{"1e2", 100},
                            TCell{"0", 0}, TCell{".25", 0.25L}, TCell{"-0.5e-1", -0.05L}})
    EXPECT_EQ(ParseKernelCell(cell.Text), cell.Value) << cell.Text;
}

TEST(KernelCells, AnythingElseIsRefusedWithTheConversionMessage) {
  for (const char* text : {"", " ", "abc", "1,5", "1e999", "inf", "-inf", "nan", "infinity", "0x10", "+-1",
                           "++1", "1.5x", "1 2", "--1"}) {
    try {
      ParseKernelCell(text);
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const EConvertError& error) {
      EXPECT_EQ(error.what(), "'" + std::string(text) + "' is not a valid floating point value");
    }
  }
}

TEST(KernelCells, OneRefusedCellRefusesTheKernel) {
  std::array<std::array<std::string, 3>, 3> cells = {{{"0", "-1", "0"}, {"-1", "4", "-1"}, {"0", "-1", "0"}}};
  EXPECT_EQ(ParseKernel(cells), kDefaultKernel);
  cells[2][2] = "nan";
  EXPECT_THROW(ParseKernel(cells), EConvertError);
}

}  // namespace
}  // namespace pxv
