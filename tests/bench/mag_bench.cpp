// Encoding and decoding 256-colour MAG pictures through TMagPicture, in
// megapixels per second: a photograph reduced to the halftone palette (the
// usual case) and pure noise (the encoder's worst case: every flag is tried).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <random>

#include "formats/mag_picture.h"

namespace pxv {
namespace {

enum Content { kPhotograph, kNoise };

TBitmap MakePicture(int width, int height, Content content) {
  std::mt19937 random(5);
  if (content == kNoise) {
    TBitmap p(width, height, TPixelFormat::pf8bit);
    for (int y = 0; y < height; ++y)
      std::generate_n(p.ScanLine(y), p.RowBytes(), [&] { return std::uint8_t(random()); });
    return p;
  }
  TBitmap p(width, height, TPixelFormat::pf24bit);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = p.ScanLine(y);
    for (int x = 0; x < width; ++x) {
      const int noise = int(random() % 9) - 4;
      row[3 * x] = std::uint8_t(std::clamp(x * 255 / width + noise, 0, 255));
      row[3 * x + 1] = std::uint8_t(std::clamp(y * 255 / height + noise, 0, 255));
      row[3 * x + 2] = std::uint8_t(std::clamp((x + y) * 128 / (width + height) + noise, 0, 255));
    }
  }
  p.SetPixelFormat(TPixelFormat::pf8bit);  // nearest halftone colour
  return p;
}

const TMagPicture& Picture(int width, int height, Content content) {
  static std::map<std::tuple<int, int, int>, TMagPicture> cache;
  auto [it, fresh] = cache.try_emplace({width, height, int(content)});
  if (fresh) it->second.Assign(MakePicture(width, height, content));
  return it->second;
}

void SetRate(benchmark::State& state, int width, int height) {
  state.counters["Mpixel/s"] =
      benchmark::Counter(double(width) * height * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}

void BM_MagEncode(benchmark::State& state) {
  const int width = int(state.range(0));
  const int height = int(state.range(1));
  TMagPicture picture(Picture(width, height, Content(state.range(2))));
  std::size_t bytes = 0;
  for (auto _ : state) {
    picture.SetModified(true);
    TMemoryStream out;
    picture.SaveToStream(out);
    bytes = out.Size();
  }
  state.counters["file bytes"] = double(bytes);
  SetRate(state, width, height);
}

void BM_MagDecode(benchmark::State& state) {
  const int width = int(state.range(0));
  const int height = int(state.range(1));
  TMagPicture source(Picture(width, height, Content(state.range(2))));
  TMemoryStream file;
  source.SaveToStream(file);
  for (auto _ : state) {
    file.SetPosition(0);
    TMagPicture picture;
    picture.LoadFromStream(file);
    benchmark::DoNotOptimize(picture.Bitmap().Bits());
  }
  SetRate(state, width, height);
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"width", "height", "noise"});
  for (const int content : {kPhotograph, kNoise}) {
    b->Args({1280, 800, content});
    b->Args({4000, 3000, content});
  }
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_MagEncode)->Apply(Sizes);
BENCHMARK(BM_MagDecode)->Apply(Sizes);

}  // namespace
}  // namespace pxv

BENCHMARK_MAIN();
