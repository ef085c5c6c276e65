// The neighbourhood filters and the geometry operations on a 12 MP
// photograph (4000 × 3000, or PIXVANE_BENCH_SIZE=WxH), one thread as the
// peers (or PIXVANE_BENCH_THREADS): the operations alone, beside which
// tests/bench/neighbourhood_vs_peers.sh times vips and ImageMagick on the
// same picture; and the mirror and upside-down commands as the menu runs
// them on 24 MP (6000 × 4000), undo snapshot included.
//
//   build/tests/bench/bench_neighbourhood [PIXVANE_BENCH_THREADS=n] [PIXVANE_BENCH_SIZE=6000x4000]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_photograph.h"
#include "filters/custom_filter.h"
#include "bench_filter_host.h"
#include "filters/filter_runner.h"
#include "filters/geometry_filters.h"
#include "filters/neighbourhood_filters.h"
#include "platform/parallel.h"

namespace {

using namespace pxv;

using bench::TQuietHost;

TBitmap PhotographOf(int width, int height) {
  const QImage photo = bench::Photograph(width, height);
  TBitmap picture(width, height, TPixelFormat::pf24bit);
  if (photo.isNull()) return picture;
  for (int y = 0; y < height; ++y) {
    const uchar* in = photo.constScanLine(y);
    std::uint8_t* out = picture.ScanLine(y);
    for (int x = 0; x < width; ++x, in += 3, out += 3) out[0] = in[2], out[1] = in[1], out[2] = in[0];
  }
  return picture;
}

const TBitmap& BenchPhoto() {
  static const TBitmap photo = [] {
    int width = 4000, height = 3000;
    if (const char* size = std::getenv("PIXVANE_BENCH_SIZE")) std::sscanf(size, "%dx%d", &width, &height);
    return PhotographOf(width, height);
  }();
  return photo;
}

void Threads() {
  const char* threads = std::getenv("PIXVANE_BENCH_THREADS");
  SetPoolThreads(threads ? std::size_t(std::atoi(threads)) : 1);
}

// An operation on a fresh copy of the photograph each time (the copy untimed).
template <class Operation>
void OperationOnly(benchmark::State& state, const Operation& operation) {
  Threads();
  TBitmap picture;
  for (auto _ : state) {
    state.PauseTiming();
    picture = BenchPhoto();
    state.ResumeTiming();
    operation(picture);
    benchmark::DoNotOptimize(picture.Bits());
  }
  state.SetLabel(std::to_string(BenchPhoto().Width()) + " x " + std::to_string(BenchPhoto().Height()));
}

// Mirror or upside down as the menu runs it, on 24 MP; the undo picture's
// memory is reused from the previous run, as in use.
void SurfaceCommand(benchmark::State& state, int code) {
  Threads();
  static TBitmap picture = PhotographOf(6000, 4000);
  TQuietHost host;
  for (auto _ : state) {
    ApplySurfaceFilter(host, TFilterCode(code), 0, 0, 0, 0, picture);
    benchmark::DoNotOptimize(picture.Bits());
  }
  state.SetLabel("6000 x 4000");
}

// The machine is shared: the fastest of the repetitions is the figure to read.
void Statistics(benchmark::internal::Benchmark* b) {
  b->Repetitions(5)->ReportAggregatesOnly(true)->ComputeStatistics("min", [](const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
  });
}

}  // namespace

#define OPERATION(name, ...)                                                                                   \
  BENCHMARK_CAPTURE(OperationOnly, name, [](TBitmap& p) { __VA_ARGS__; })->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(Statistics)

OPERATION(Blur_14, Blur(p));
OPERATION(Rank_17_median, RankFilter(p, 5));
OPERATION(Rank_17_k1, RankFilter(p, 1));
OPERATION(Custom_18_emboss, CustomFilter(p, {}));
OPERATION(Custom_18_fractional, CustomFilter(p, {.Kernel = {{{0, -0.5L, 0}, {-1, 4, -1}, {0, -1, 0}}}}));
OPERATION(Smoothing_36, FastSmoothing(p));
OPERATION(EdgeExtract_38, EdgeExtract(p));
OPERATION(Scale_25, ScalePicture(p, 25));
OPERATION(Scale_200, ScalePicture(p, 200));
OPERATION(Mirror_rows, MirrorRows(p));
OPERATION(Flip_rows, FlipRows(p));
BENCHMARK_CAPTURE(SurfaceCommand, Mirror_10_command_24MP, 10)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(Statistics);
BENCHMARK_CAPTURE(SurfaceCommand, UpsideDown_11_command_24MP, 11)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(Statistics);
BENCHMARK_MAIN();
