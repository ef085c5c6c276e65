// The colour-reduction engine on a 12-megapixel photograph (4000 x 3000, scaled
// and cropped from a wallpaper photograph of Debian's plasma-workspace-wallpapers,
// or the picture named by PIXVANE_BENCH_PHOTO), against ImageMagick's
// "convert -colors 256 +dither" on the same picture in the same run. Each
// benchmark reports the mean squared error of its result against the source.
#include <benchmark/benchmark.h>

#include <QImage>
#include <cstdio>
#include <cstdlib>

#include "bench_photograph.h"
#include "colour/colour_reduction.h"
#include "colour/colour_reduction_common.h"

namespace pxv {
namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr const char* kImageMagick = "/usr/bin/convert";

using bench::PhotoPath;

const QImage& Photograph() {
  static const QImage picture = bench::Photograph(kWidth, kHeight);
  return picture;
}

// The photograph as a bottom-up 24-bit image.
const TDIBImage& Source() {
  static const TDIBImage image = [] {
    const QImage& photo = Photograph();
    TDIBImage dib;
    dib.Header.biWidth = kWidth;
    dib.Header.biHeight = kHeight;
    dib.Header.biBitCount = 24;
    dib.Pixels = TPixelBlock(std::size_t(kHeight) * DIBRowBytes(kWidth, 24), false);
    for (int y = 0; y < kHeight && !photo.isNull(); ++y) {
      const uchar* rgb = photo.constScanLine(kHeight - 1 - y);
      std::uint8_t* bgr = MemoryRow(dib, y);
      for (int x = 0; x < kWidth; ++x) {
        bgr[3 * x] = rgb[3 * x + 2];
        bgr[3 * x + 1] = rgb[3 * x + 1];
        bgr[3 * x + 2] = rgb[3 * x];
      }
    }
    return dib;
  }();
  return image;
}

double MeanSquaredError(const TDIBImage& result) {
  TDIBImage trueColour = ConvertPixelFormat(result, TPxPixelFormat::pxPf24Bit, {});
  const TDIBImage& source = Source();
  double sum = 0;
  for (int y = 0; y < kHeight; ++y) {
    const std::uint8_t* a = MemoryRow(source, y);
    const std::uint8_t* b = MemoryRow(trueColour, y);
    for (int i = 0; i < 3 * kWidth; ++i) sum += double(a[i] - b[i]) * (a[i] - b[i]);
  }
  return sum / (3.0 * kWidth * kHeight);
}

bool HavePhoto(benchmark::State& state) {
  if (!Photograph().isNull()) return true;
  state.SkipWithError(("photograph missing: " + PhotoPath()).c_str());
  return false;
}

void Engine(benchmark::State& state, TPxPixelFormat target, TPxReduceQuality quality) {
  if (!HavePhoto(state)) return;
  TConversionOptions options;
  options.Quality = quality;
  options.UseFMO = false;
  TDIBImage result;
  for (auto _ : state) {
    result = ConvertPixelFormat(Source(), target, options);
    benchmark::DoNotOptimize(result.Pixels.Data());
  }
  state.counters["mse"] = MeanSquaredError(result);
  state.counters["colours"] = result.Header.biClrUsed;
}

void HighQuality256(benchmark::State& state) { Engine(state, TPxPixelFormat::pxPf8Bit, TPxReduceQuality::rqHigh); }
void LowQuality256(benchmark::State& state) { Engine(state, TPxPixelFormat::pxPf8Bit, TPxReduceQuality::rqLow); }
void Halftone215(benchmark::State& state) { Engine(state, TPxPixelFormat::pxPfHalftone, TPxReduceQuality::rqLow); }

// ImageMagick reads a PPM and writes a PPM; the plain copy shows what of its
// time is reading and writing.
void ImageMagick(benchmark::State& state, const std::string& options) {
  if (!HavePhoto(state)) return;
  const std::string in = "/tmp/pixvane_colour_bench_in.ppm", out = "/tmp/pixvane_colour_bench_out.ppm";
  Photograph().save(QString::fromStdString(in));
  std::string command = kImageMagick;
  for (const std::string& part : {in, options, out}) command.append(" ").append(part);
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError(("failed: " + command).c_str());
      return;
    }
  }
  QImage result(QString::fromStdString(out));
  result = result.convertToFormat(QImage::Format_RGB888);
  const QImage& photo = Photograph();
  double sum = 0;
  for (int y = 0; y < kHeight; ++y) {
    const uchar* a = photo.constScanLine(y);
    const uchar* b = result.constScanLine(y);
    for (int i = 0; i < 3 * kWidth; ++i) sum += double(a[i] - b[i]) * (a[i] - b[i]);
  }
  state.counters["mse"] = sum / (3.0 * kWidth * kHeight);
  std::remove(in.c_str());
  std::remove(out.c_str());
}

void ImageMagick256(benchmark::State& state) { ImageMagick(state, "-colors 256 +dither"); }
void ImageMagickCopy(benchmark::State& state) { ImageMagick(state, ""); }

BENCHMARK(HighQuality256)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LowQuality256)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Halftone215)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ImageMagick256)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(ImageMagickCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace pxv

BENCHMARK_MAIN();
