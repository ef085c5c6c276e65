// The colour filter commands on a large photograph: the whole command as the
// menu runs it (undo snapshot, pixel format, operation, status texts; the
// view's redraw left out), and the operations alone, beside which
// tests/bench/filters_vs_peers.sh times vips and ImageMagick.
//
//   PIXVANE_BENCH_PHOTO=photo.jpg build/tests/bench/bench_filters
//
// Without a photograph a 6000 × 4000 picture of noise stands in.
// PIXVANE_BENCH_THREADS limits the worker pool (1: one thread, as the peers).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>
#include <cstdlib>
#include <string>

#include "filters/colour_filters.h"
#include "bench_filter_host.h"
#include "filters/filter_runner.h"
#include "filters/histogram.h"
#include "input/loader.h"
#include "platform/parallel.h"

namespace {

using namespace pxv;

using bench::TQuietHost;

const TBitmap& Photograph() {
  static const TBitmap photo = [] {
    TBitmap picture;
    if (const char* path = std::getenv("PIXVANE_BENCH_PHOTO")) LoadByExtension(path, picture, {});
    if (picture.Empty()) {
      picture = TBitmap(6000, 4000, TPixelFormat::pf24bit);
      std::uint32_t state = 1;
      for (int y = 0; y < picture.Height(); ++y)
        for (std::size_t i = 0; i < picture.RowBytes(); ++i) picture.ScanLine(y)[i] = std::uint8_t((state = state * 1664525u + 1013904223u) >> 24);
    }
    picture.SetPixelFormat(TPixelFormat::pf24bit);
    return picture;
  }();
  return photo;
}

void Label(benchmark::State& state) {
  state.SetLabel(std::to_string(Photograph().Width()) + " x " + std::to_string(Photograph().Height()));
}

// A command as the menu runs it, on a working picture that the previous
// command left in place (so the undo picture's memory is reused, as in use).
void Command(benchmark::State& state, int code, bool surface) {
  TQuietHost host;
  TBitmap picture = Photograph();
  for (auto _ : state) {
    if (surface) ApplySurfaceFilter(host, TFilterCode(code), 200, 100, 50, 128, picture);
    else ApplyFilter(host, TFilterCode(code), 0, picture, [](TFilterArguments& a) {
      a.Strength = 50;
      a.Colour = {40, 0, -40, 0};
      return true;
    });
    benchmark::DoNotOptimize(picture.Bits());
  }
  Label(state);
}

// An operation alone, on a fresh copy each time (the copy is not timed).
template <class Operation>
void OperationOnly(benchmark::State& state, const Operation& operation) {
  TBitmap picture = Photograph();
  for (auto _ : state) {
    operation(picture);
    benchmark::DoNotOptimize(picture.Bits());
  }
  Label(state);
}

const TSurfaceArguments kColour{200, 100, 50, 128};

// A command on a picture of another format, made fresh for each run (not
// timed): the conversion to 24 bits is part of the command.
void CommandFrom(benchmark::State& state, TPixelFormat format) {
  TQuietHost host;
  TBitmap source = Photograph();
  source.SetPixelFormat(format);
  TBitmap picture;
  for (auto _ : state) {
    state.PauseTiming();
    picture = source;
    state.ResumeTiming();
    ApplySurfaceFilter(host, TFilterCode::Negative, 0, 0, 0, 0, picture);
    benchmark::DoNotOptimize(picture.Bits());
  }
  Label(state);
}

// The machine is shared: the fastest of the repetitions is the figure to read.
void Statistics(benchmark::internal::Benchmark* b) {
  b->Repetitions(7)->ReportAggregatesOnly(true)->ComputeStatistics("min", [](const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
  });
}

}  // namespace

#define COMMAND(name, code, surface)                                                       \
  BENCHMARK_CAPTURE(Command, name, code, surface)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(Statistics)
#define OPERATION(name, ...)                                                                                   \
  BENCHMARK_CAPTURE(OperationOnly, name, [](TBitmap& p) { __VA_ARGS__; })->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(Statistics)

COMMAND(Negative_2, 2, true);
COMMAND(Cellophane_4, 4, true);
COMMAND(And_8, 8, true);
COMMAND(Or_9, 9, true);
COMMAND(ColourCorrect_12, 12, false);
COMMAND(Contrast_16, 16, false);
COMMAND(Luminance_26, 26, false);
COMMAND(HueSum_27, 27, false);
COMMAND(Binarise_28, 28, false);
COMMAND(SuperBinarise_29, 29, false);
COMMAND(DeleteColour_30, 30, false);
COMMAND(MaxColour_37, 37, false);

BENCHMARK_CAPTURE(CommandFrom, Negative_from_32bit, TPixelFormat::pf32bit)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(Statistics);
BENCHMARK_CAPTURE(CommandFrom, Negative_from_8bit, TPixelFormat::pf8bit)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(Statistics);

OPERATION(Negative, Negative(p));
// The literal road of the same operation: 32 bits, into TTC, inverted, out, packed to 24.
OPERATION(NegativeThroughSurface, RunThroughSurface(*FindSurfaceFilter(TFilterCode::Negative), {}, p));
OPERATION(ColourCorrect, ColourCorrect(p, {40, 0, -40, 0}));
OPERATION(Contrast, Contrast(p, 50));
OPERATION(And, AndColour(p, kColour));
OPERATION(Luminance, LuminanceGrey(p));
OPERATION(SuperBinarise, SuperBinarise(p));
OPERATION(HistogramRgb, benchmark::DoNotOptimize(CountHistogram(p, hmRgb)));
OPERATION(HistogramLuminance, benchmark::DoNotOptimize(CountHistogram(p, hmLuminance)));
OPERATION(HistogramU, benchmark::DoNotOptimize(CountHistogram(p, hmU)));

int main(int argc, char** argv) {
  if (const char* threads = std::getenv("PIXVANE_BENCH_THREADS")) pxv::SetPoolThreads(std::size_t(std::atoi(threads)));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
