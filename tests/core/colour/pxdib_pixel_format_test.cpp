// Setting TPxDIB.PixelFormat: the engine's result is installed and the
// palette-building reductions report their progress.
#include <gtest/gtest.h>

#include "colour/pxdib.h"

namespace pxv {
namespace {

struct TEvent {
  TProgressStage stage;
  int percent;
  std::string message;
};

void MakeColourful(TPxDIB& dib) {
  dib.SetBitCount(24);
  dib.SetWidth(32);
  dib.SetHeight(16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x)
      dib.SetPixels(x, y, RGB(std::uint8_t(x * 8), std::uint8_t(y * 16), std::uint8_t((x ^ y) * 8)));
}

TEST(PxDIBPixelFormat, ReductionReportsStartRunningAndEnd) {
  TPxDIB dib;
  MakeColourful(dib);
  std::vector<TEvent> events;
  dib.OnProgress = [&](TPxGraphic& sender, TProgressStage stage, int percent, const std::string& message) {
    EXPECT_EQ(&sender, &dib);
    events.push_back({stage, percent, message});
  };
  int changes = 0;
  dib.OnChange = [&](TPxGraphic&) { ++changes; };
  dib.SetPaletteModified(false);

  dib.SetPixelFormat(TPxPixelFormat::pxPf8Bit);

  EXPECT_EQ(dib.PixelFormat(), TPxPixelFormat::pxPf8Bit);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(dib.PaletteModified());
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events.front().stage, TProgressStage::psStarting);
  EXPECT_EQ(events.front().percent, 0);
  EXPECT_EQ(events.front().message, "PixelFormat 24Bit -> 8Bit");
  EXPECT_EQ(events.back().stage, TProgressStage::psEnding);
  EXPECT_EQ(events.back().percent, 100);
  int last = 0;
  for (std::size_t i = 1; i + 1 < events.size(); ++i) {
    EXPECT_EQ(events[i].stage, TProgressStage::psRunning);
    EXPECT_GE(events[i].percent, last);
    EXPECT_LT(events[i].percent, 100);
    last = events[i].percent;
  }
}

TEST(PxDIBPixelFormat, ExpansionReportsNothing) {
  TPxDIB dib;
  dib.SetColors(0, RGB(7, 8, 9));
  int events = 0;
  dib.OnProgress = [&](TPxGraphic&, TProgressStage, int, const std::string&) { ++events; };
  dib.SetPixelFormat(TPxPixelFormat::pxPf24Bit);
  EXPECT_EQ(events, 0);
  EXPECT_EQ(dib.Pixels(0, 0), RGB(7, 8, 9));
}

TEST(PxDIBPixelFormat, SameFormatDoesNothing) {
  TPxDIB a, b;
  b.Assign(a);
  int changes = 0;
  b.OnChange = [&](TPxGraphic&) { ++changes; };
  b.SetPixelFormat(TPxPixelFormat::pxPf8Bit);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(&a.InternalDIB(), &b.InternalDIB());
}

TEST(PxDIBPixelFormat, ConversionUnsharesAndKeepsTheMemoryKind) {
  PxDIBUseFMODefault = false;
  TPxDIB a;
  PxDIBUseFMODefault = true;
  MakeColourful(a);
  TPxDIB b;
  b.Assign(a);
  b.ReduceQuality = TPxReduceQuality::rqHigh;
  b.SetPixelFormat(TPxPixelFormat::pxPf4BitRLE);
  EXPECT_EQ(b.PixelFormat(), TPxPixelFormat::pxPf4BitRLE);
  EXPECT_EQ(a.PixelFormat(), TPxPixelFormat::pxPf24Bit);
  EXPECT_FALSE(b.UseFMO());
  EXPECT_EQ(b.InternalDIB().Image().Header.biClrUsed, 16u);
}

TEST(PxDIBPixelFormat, KeyColourBecomesIndexOne) {
  TPxDIB dib;
  dib.SetBitCount(24);
  dib.SetWidth(2);
  dib.SetPixels(0, 0, RGB(10, 20, 30));
  dib.SetPixels(1, 0, RGB(1, 1, 1));
  dib.MonoKeyColor = RGB(10, 20, 30);
  dib.SetPixelFormat(TPxPixelFormat::pxPf1Bit);
  EXPECT_EQ(dib.Pixels(0, 0), 1u);
  EXPECT_EQ(dib.Pixels(1, 0), 0u);
}

TEST(PxDIBPixelFormat, HalftoneTargetsGiveTheirDepths) {
  TPxDIB colour, mono;
  MakeColourful(colour);
  mono.Assign(colour);
  colour.SetPixelFormat(TPxPixelFormat::pxPfHalftone);
  EXPECT_EQ(colour.PixelFormat(), TPxPixelFormat::pxPf8Bit);
  EXPECT_EQ(colour.InternalDIB().Image().Header.biClrUsed, 215u);
  mono.SetPixelFormat(TPxPixelFormat::pxPfHalftoneBW);
  EXPECT_EQ(mono.PixelFormat(), TPxPixelFormat::pxPf1Bit);
}

}  // namespace
}  // namespace pxv
