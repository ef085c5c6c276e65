// Drawing a TPxDIB in the halftone display modes goes through the engine's
// error diffusion at the drawn size, whatever the storage format.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "colour/pxdib.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"

namespace pxv {
namespace {

constexpr TColor kGrey = RGB(128, 128, 128);

struct TDrawCase {
  const char* name;
  TPxPixelFormat storage;
  THalftoneDisplay mode;
  std::map<TColor, double> shares;  // colour -> expected share of the pixels
};

// A uniform grey picture in the storage format (from 24 bits through the engine).
void MakeGrey(TPxDIB& dib, TPxPixelFormat storage) {
  dib.SetBitCount(24);
  dib.SetWidth(24);
  dib.SetHeight(16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 24; ++x) dib.SetPixels(x, y, kGrey);
  if (storage != TPxPixelFormat::pxPf24Bit) dib.SetPixelFormat(storage);
}

class HalftoneDrawTest : public testing::TestWithParam<TDrawCase> {};

TEST_P(HalftoneDrawTest, DrawsTheDitheredColours) {
  const TDrawCase& c = GetParam();
  TPxDIB dib;
  MakeGrey(dib, c.storage);
  dib.SetHalftoneDisplay(c.mode);
  TBitmap target(40, 30, TPixelFormat::pf24bit);
  dib.Draw(target.Canvas(), Rect(0, 0, 40, 30));
  std::map<TColor, int> counts;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) ++counts[target.GetPixel(x, y)];
  ASSERT_EQ(counts.size(), c.shares.size());
  for (const auto& [colour, share] : c.shares)
    EXPECT_NEAR(counts[colour] / 1200.0, share, 0.1) << std::hex << colour;
  EXPECT_EQ(dib.PixelFormat(), c.storage);
}

const std::map<TColor, double> kColourShares{{RGB(153, 128, 128), 0.5}, {RGB(102, 128, 128), 0.5}};
const std::map<TColor, double> kMonoShares{{clWhite, 0.5}, {clBlack, 0.5}};

INSTANTIATE_TEST_SUITE_P(
    EveryStorage, HalftoneDrawTest,
    testing::Values(TDrawCase{"TrueColourColour", TPxPixelFormat::pxPf24Bit, THalftoneDisplay::hdColor, kColourShares},
                    TDrawCase{"TrueColourMono", TPxPixelFormat::pxPf24Bit, THalftoneDisplay::hdMono, kMonoShares},
                    TDrawCase{"EightBitColour", TPxPixelFormat::pxPf8Bit, THalftoneDisplay::hdColor, kColourShares},
                    TDrawCase{"EightBitRLEMono", TPxPixelFormat::pxPf8BitRLE, THalftoneDisplay::hdMono, kMonoShares},
                    TDrawCase{"FourBitRLEColour", TPxPixelFormat::pxPf4BitRLE, THalftoneDisplay::hdColor,
                              kColourShares}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pxv
