// The resamplers the picture view runs on every paint: the fitted view's
// halftone shrink and the actual-size copy of the visible part.
#include <benchmark/benchmark.h>

#include "platform/bitmap.h"
#include "platform/stretch.h"

namespace pxv {
namespace {

TBitmap Noise(int w, int h, TPixelFormat format) {
  TBitmap b(w, h, TPixelFormat::pf32bit);
  std::uint32_t state = 12345;
  for (int y = 0; y < h; ++y) {
    std::uint8_t* row = b.ScanLine(y);
    for (std::size_t i = 0; i < std::size_t(w) * 4; ++i) {
      state = state * 1664525u + 1013904223u;
      row[i] = std::uint8_t(state >> 24);
    }
  }
  b.SetPixelFormat(format);
  return b;
}

// 8000 x 6000 fitted into a 1280 x 1024 window: 1270 x 952.
void BM_HalftoneFit8000x6000(benchmark::State& state) {
  const auto format = TPixelFormat(state.range(0));
  const TBitmap source = Noise(8000, 6000, format);
  TBitmap view(1270, 952, TPixelFormat::pfDevice);
  for (auto _ : state) {
    StretchHalftone(source, Rect(0, 0, 8000, 6000), view, Rect(0, 0, 1270, 952));
    benchmark::DoNotOptimize(view.Bits());
  }
  state.SetItemsProcessed(state.iterations() * 8000LL * 6000);
}
BENCHMARK(BM_HalftoneFit8000x6000)
    ->Arg(int(TPixelFormat::pf24bit))
    ->Arg(int(TPixelFormat::pf8bit))
    ->Unit(benchmark::kMillisecond);

// The visible part plus margin of a large picture, copied at actual size:
// raw rows when both have the same format, else through the colour rows.
void BM_CopyVisiblePart(benchmark::State& state) {
  const TBitmap source = Noise(4000, 4000, TPixelFormat(state.range(0)));
  TBitmap part(1312, 1056, TPixelFormat(state.range(1)));
  for (auto _ : state) {
    StretchNearest(source, Rect(1000, 1000, 2312, 2056), part, Rect(0, 0, 1312, 1056));
    benchmark::DoNotOptimize(part.Bits());
  }
}
BENCHMARK(BM_CopyVisiblePart)
    ->Args({int(TPixelFormat::pf24bit), int(TPixelFormat::pf24bit)})
    ->Args({int(TPixelFormat::pf4bit), int(TPixelFormat::pf4bit)})
    ->Args({int(TPixelFormat::pf8bit), int(TPixelFormat::pfDevice)})
    ->Unit(benchmark::kMillisecond);

void BM_NearestEnlarge(benchmark::State& state) {
  const TBitmap source = Noise(640, 480, TPixelFormat::pf24bit);
  TBitmap dest(2560, 1920, TPixelFormat::pf24bit);
  for (auto _ : state) {
    StretchNearest(source, Rect(0, 0, 640, 480), dest, Rect(0, 0, 2560, 1920));
    benchmark::DoNotOptimize(dest.Bits());
  }
}
BENCHMARK(BM_NearestEnlarge)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pxv

BENCHMARK_MAIN();
