// Drawing on a TPxDIB through TPxDIBCanvas, and drawing a TPxDIB on a canvas.
#include <gtest/gtest.h>

#include <set>

#include "bmp_test_files.h"
#include "colour/pxdib_canvas.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "support/pictures.h"

namespace pxv {
namespace {

using test::ColoursOf;
using test::MakeBlank;
using test::MessageOf;

constexpr const char* kCannotCreate = "TPxDIBCanvas.Create: Cannot Create Canvas";

TEST(PxDIBCanvas, NeedsMappedMemory) {
  PxDIBUseFMODefault = false;
  TPxDIB dib;
  PxDIBUseFMODefault = true;
  EXPECT_EQ(MessageOf<EPxDIBCanvasFailed>([&] { TPxDIBCanvas canvas(dib); }), kCannotCreate);
}

TEST(PxDIBCanvas, RefusesCompressedPixels) {
  TPxDIB dib;
  MakeBlank(dib, 32, 2, 8);
  dib.SetPixelFormat(TPxPixelFormat::pxPf8BitRLE);
  EXPECT_EQ(MessageOf<EPxDIBCanvasFailed>([&] { TPxDIBCanvas canvas(dib); }), kCannotCreate);
}

TEST(PxDIBCanvas, DrawingReachesThePixelsWhenTheCanvasEnds) {
  TPxDIB dib;
  MakeBlank(dib, 6, 4, 24);
  int changes = 0;
  dib.OnChange = [&](TPxGraphic&) { ++changes; };
  {
    TPxDIBCanvas canvas(dib);
    canvas.Canvas().Brush.Color = RGB(10, 200, 30);
    canvas.Canvas().FillRect(Rect(1, 1, 3, 4));
    EXPECT_EQ(dib.Pixels(1, 1), clBlack);  // still the copy's
    EXPECT_EQ(changes, 0);
  }
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(dib.Pixels(1, 1), RGB(10, 200, 30));
  EXPECT_EQ(dib.Pixels(2, 3), RGB(10, 200, 30));
  EXPECT_EQ(dib.Pixels(3, 1), clBlack);
  EXPECT_EQ(dib.Pixels(0, 0), clBlack);
}

TEST(PxDIBCanvas, PalettePicturesTakeTheNearestEntry) {
  TPxDIB dib;
  MakeBlank(dib, 4, -3, 8);
  dib.SetPalette(std::make_shared<const std::vector<TRGBQuad>>(
      std::vector<TRGBQuad>{QuadOf(clBlack), QuadOf(RGB(250, 0, 0)), QuadOf(clWhite)}));
  {
    TPxDIBCanvas canvas(dib);
    canvas.Canvas().Brush.Color = RGB(240, 10, 10);
    canvas.Canvas().FillRect(Rect(0, 2, 4, 3));
  }
  EXPECT_EQ(dib.Pixels(3, 2), 1u);
  EXPECT_EQ(dib.Pixels(3, 1), 0u);
  EXPECT_EQ(dib.InternalDIB().Image().Header.biClrUsed, 3u);
}

TEST(PxDIBCanvas, SharedPictureStaysUnchanged) {
  TPxDIB dib, other;
  MakeBlank(dib, 2, 2, 24);
  other.Assign(dib);
  {
    TPxDIBCanvas canvas(dib);
    canvas.Canvas().SetPixel(0, 0, clWhite);
  }
  EXPECT_EQ(dib.Pixels(0, 0), clWhite);
  EXPECT_EQ(other.Pixels(0, 0), clBlack);
}

TEST(PxDIBCanvas, ReplacedPictureDropsTheDrawing) {
  TPxDIB dib;
  MakeBlank(dib, 2, 2, 24);
  {
    TPxDIBCanvas canvas(dib);
    canvas.Canvas().SetPixel(0, 0, clWhite);
    dib.SetWidth(9);
  }
  EXPECT_EQ(dib.Width(), 9);
  EXPECT_EQ(dib.Pixels(0, 0), clBlack);
}

TEST(PxDIBDraw, PlainDrawStretchesPixelForPixel) {
  TPxDIB dib;
  MakeBlank(dib, 2, 2, 24);
  dib.SetPixels(0, 0, RGB(255, 0, 0));
  dib.SetPixels(1, 1, RGB(0, 0, 255));
  TBitmap target(6, 6, TPixelFormat::pf24bit);
  target.Canvas().StretchMode = TStretchMode::smHalftone;
  dib.Draw(target.Canvas(), Rect(1, 1, 5, 5));
  EXPECT_EQ(target.Canvas().StretchMode, TStretchMode::smHalftone);  // put back
  EXPECT_EQ(target.GetPixel(1, 1), RGB(255, 0, 0));
  EXPECT_EQ(target.GetPixel(2, 2), RGB(255, 0, 0));
  EXPECT_EQ(target.GetPixel(3, 1), clBlack);
  EXPECT_EQ(target.GetPixel(4, 4), RGB(0, 0, 255));
  EXPECT_EQ(target.GetPixel(0, 0), clBlack);  // outside the rectangle: untouched
  EXPECT_EQ(target.GetPixel(5, 5), clBlack);
}

TEST(PxDIBDraw, CompressedPictureIsDecodedForDrawing) {
  TPxDIB dib;
  MakeBlank(dib, 32, 1, 8);
  dib.SetColors(4, RGB(9, 99, 199));
  dib.SetPixels(31, 0, 4);
  dib.SetPixelFormat(TPxPixelFormat::pxPf8BitRLE);
  TBitmap target(32, 1, TPixelFormat::pf24bit);
  dib.Draw(target.Canvas(), Rect(0, 0, 32, 1));
  EXPECT_EQ(target.GetPixel(31, 0), RGB(9, 99, 199));
  EXPECT_EQ(target.GetPixel(30, 0), clBlack);
}

TEST(PxDIBDraw, HalftoneDisplayDithersAtTheDrawnSize) {
  TPxDIB dib;
  MakeBlank(dib, 8, 8, 24);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) dib.SetPixels(x, y, RGB(std::uint8_t(x * 30), 90, std::uint8_t(y * 30)));

  dib.SetHalftoneDisplay(THalftoneDisplay::hdMono);
  TBitmap mono(16, 16, TPixelFormat::pf24bit);
  dib.Draw(mono.Canvas(), Rect(0, 0, 16, 16));
  EXPECT_EQ(ColoursOf(mono), (std::set<TColor>{clBlack, clWhite}));

  dib.SetHalftoneDisplay(THalftoneDisplay::hdColor);
  TBitmap colour(16, 16, TPixelFormat::pf24bit);
  dib.Draw(colour.Canvas(), Rect(0, 0, 16, 16));
  std::set<TColor> halftone;
  for (const TRGBQuad& q : *dib.Palette()) halftone.insert(ColorOf(q));
  for (TColor c : ColoursOf(colour)) EXPECT_TRUE(halftone.count(c)) << std::hex << c;
  EXPECT_EQ(dib.PixelFormat(), TPxPixelFormat::pxPf24Bit);  // the picture itself is unchanged
}

TEST(PxDIBDraw, EmptyRectangleDrawsNothingInHalftone) {
  TPxDIB dib;
  dib.SetHalftoneDisplay(THalftoneDisplay::hdColor);
  TBitmap target(2, 2, TPixelFormat::pf24bit);
  target.Canvas().Brush.Color = clWhite;
  target.Canvas().FillRect(Rect(0, 0, 2, 2));
  dib.Draw(target.Canvas(), Rect(1, 1, 1, 2));
  EXPECT_EQ(ColoursOf(target), std::set<TColor>{clWhite});
}

}  // namespace
}  // namespace pxv
