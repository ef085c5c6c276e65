// The mask filters and the mosaic's passes on a 12-megapixel photograph
// (4000 × 3000, taken from PIXVANE_BENCH_PHOTO when set, else a synthetic
// picture of the same size). Run with QT_QPA_PLATFORM=offscreen.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>

#include "filters/mask_filters.h"
#include "filters/mosaic.h"
#include "input/loader.h"
#include "platform/stretch.h"

namespace pxv {
namespace {

const TBitmap& Photograph() {
  static const TBitmap picture = [] {
    TBitmap photo;
    if (const char* path = std::getenv("PIXVANE_BENCH_PHOTO")) LoadByExtension(path, photo, {});
    TBitmap sized(4000, 3000, TPixelFormat::pf24bit);
    if (!photo.Empty()) {
      photo.SetPixelFormat(TPixelFormat::pf24bit);
      StretchHalftone(photo, Rect(0, 0, photo.Width(), photo.Height()), sized, Rect(0, 0, 4000, 3000));
    } else {
      for (int y = 0; y < 3000; ++y)
        for (int x = 0; x < 4000; ++x) sized.SetPixel(x, y, RGB(std::uint8_t(x), std::uint8_t(y), std::uint8_t(x + y)));
    }
    return sized;
  }();
  return picture;
}

void RunMask(benchmark::State& state, void (*mask)(TBitmap&, const TRect&)) {
  TBitmap picture = Photograph();
  for (auto _ : state) {
    mask(picture, Rect(0, 0, picture.Width(), picture.Height()));
    benchmark::DoNotOptimize(picture.Bits());
  }
}

void BM_VerticalGlass(benchmark::State& s) { RunMask(s, VerticalGlass); }
void BM_HorizontalGlass(benchmark::State& s) { RunMask(s, HorizontalGlass); }
void BM_WinMask(benchmark::State& s) { RunMask(s, WinMask); }
void BM_ColourChange(benchmark::State& s) { RunMask(s, ColourChange); }
void BM_Rainbow8(benchmark::State& s) { RunMask(s, [](TBitmap& p, const TRect& a) { RainbowMask(p, a, 4); }); }
void BM_FLMaskLargestArea(benchmark::State& state) {
  TBitmap picture = Photograph();
  for (auto _ : state) FLMask(picture, Rect(0, 0, 640, 480));
}
BENCHMARK(BM_VerticalGlass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HorizontalGlass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WinMask)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColourChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rainbow8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FLMaskLargestArea)->Unit(benchmark::kMillisecond);

void BM_Mosaic(benchmark::State& state) {
  const TBitmap& source = Photograph();
  TBitmap preview = source;
  const TMosaicSettings settings{int(state.range(0)), int(state.range(0)), TMosaicShape(state.range(1))};
  TMosaicState mosaic;
  for (auto _ : state) MosaicPass(preview, source, settings, mosaic);
  const std::int64_t cells = std::int64_t(source.Width() / settings.CellWidth) * (source.Height() / settings.CellHeight);
  state.counters["s/cell"] = benchmark::Counter(double(cells), benchmark::Counter::kIsIterationInvariantRate |
                                                                     benchmark::Counter::kInvert);
}
BENCHMARK(BM_Mosaic)
    ->Args({16, int(TMosaicShape::Square)})
    ->Args({1, int(TMosaicShape::Square)})
    ->Args({16, int(TMosaicShape::Circle)})
    ->Args({16, int(TMosaicShape::RandomNumber)})
    ->Args({16, int(TMosaicShape::RandomJapanese)})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pxv

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);  // the text shapes need fonts
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
