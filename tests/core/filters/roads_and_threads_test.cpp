// The fast roads give the bytes of the literal ones: every surface code on
// 24-bit rows against the 32-bit surface, and every code on many threads
// against one thread.
#include <gtest/gtest.h>

#include "filters/filter_runner.h"
#include "filters/filter_table.h"
#include "filter_test_support.h"
#include "platform/parallel.h"

namespace pxv::test {
namespace {

const TSurfaceArguments kColours[] = {{0, 0, 0, 0}, {255, 255, 255, 255}, {17, 200, 99, 128}, {300, -5, 64, 1}};

TBitmap InFormat(TBitmap picture, TPixelFormat format) {
  picture.SetPixelFormat(format);
  return picture;
}

TEST(SurfaceRoads, RowsGiveTheBytesOfTheSurfaceOnOddWidths) {
  for (const TFilterFamily& family : FilterFamilies())
    for (const TSurfaceFilter& filter : family.Surface) {
      if (filter.RunOnRows == nullptr) continue;
      for (int width : {1, 3, 5, 7, 31})
        for (TPixelFormat format : {TPixelFormat::pf24bit, TPixelFormat::pf32bit, TPixelFormat::pfDevice,
                                    TPixelFormat::pf8bit, TPixelFormat::pf16bit})
          for (const TSurfaceArguments& colour : kColours) {
            const TBitmap source = InFormat(Noise(width, 5, std::uint32_t(width)), format);
            TBitmap surfaceRoad = source;
            RunThroughSurface(filter, colour, surfaceRoad);
            TBitmap rowsRoad = source;
            rowsRoad.SetPixelFormat(TPixelFormat::pf24bit);
            filter.RunOnRows(rowsRoad, colour);
            ASSERT_EQ(surfaceRoad.PixelFormat(), TPixelFormat::pf24bit);
            ASSERT_EQ(PixelBytes(rowsRoad), PixelBytes(surfaceRoad))
                << "code " << int(filter.Code) << " width " << width << " bits " << source.BitCount();
          }
    }
}

class ThreadCountGuard {
 public:
  ~ThreadCountGuard() { SetPoolThreads(0); }
};

TBitmap RunAll(int code, bool surface, std::size_t threads) {
  SetPoolThreads(threads);
  // Tall enough for many row bands, an odd width for row padding.
  TBitmap picture = Noise(37, 301, 11);
  TRecordingHost host;
  if (surface) {
    ApplySurfaceFilter(host, TFilterCode(code), 33, 66, 99, 77, picture);
  } else {
    ApplyFilter(host, TFilterCode(code), 3, picture, [](TFilterArguments& arguments) {
      arguments.Strength = 7;
      arguments.Colour = {40, -30, 20, 0};
      return true;
    });
  }
  return picture;
}

TEST(Threads, EveryCodeGivesOneThreadsBytesOnMany) {
  ThreadCountGuard restore;
  for (const TFilterFamily& family : FilterFamilies()) {
    for (const TTrueColourFilter& filter : family.TrueColour)
      EXPECT_EQ(PixelBytes(RunAll(int(filter.Code), false, 1)), PixelBytes(RunAll(int(filter.Code), false, 8))) << int(filter.Code);
    for (const TSurfaceFilter& filter : family.Surface)
      EXPECT_EQ(PixelBytes(RunAll(int(filter.Code), true, 1)), PixelBytes(RunAll(int(filter.Code), true, 8))) << int(filter.Code);
  }
}

TEST(Threads, FormatConversionsGiveOneThreadsBytesOnMany) {
  ThreadCountGuard restore;
  for (TPixelFormat from : {TPixelFormat::pf8bit, TPixelFormat::pf32bit, TPixelFormat::pf16bit})
    for (TPixelFormat to : {TPixelFormat::pf24bit, TPixelFormat::pf32bit, TPixelFormat::pf15bit}) {
      const TBitmap source = InFormat(Noise(37, 301, 5), from);
      SetPoolThreads(1);
      const TBitmap one = InFormat(source, to);
      SetPoolThreads(8);
      const TBitmap many = InFormat(source, to);
      EXPECT_EQ(PixelBytes(one), PixelBytes(many));
    }
}

}  // namespace
}  // namespace pxv::test
