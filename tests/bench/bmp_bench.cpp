// Reading and writing an 8000 x 6000 24-bit BMP file in memory, against a plain
// copy of the file's bytes into new memory.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "colour/pxdib.h"

namespace pxv {
namespace {

constexpr int kWidth = 8000;
constexpr int kHeight = 6000;

const std::vector<std::uint8_t>& BmpFile() {
  static const std::vector<std::uint8_t> bytes = [] {
    TPxDIB dib;
    dib.SetBitCount(24);
    dib.SetWidth(kWidth);
    dib.SetHeight(kHeight);
    TMemoryStream stream;
    dib.SaveToStream(stream);
    std::vector<std::uint8_t> file = stream.TakeBytes();
    for (std::size_t i = 54; i < file.size(); ++i) file[i] = std::uint8_t(i * 7 + i / 24000);
    return file;
  }();
  return bytes;
}

void BM_PlainCopy(benchmark::State& state) {
  const std::vector<std::uint8_t>& file = BmpFile();
  for (auto _ : state) {
    std::vector<std::uint8_t> copy(file);
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(file.size()));
}

void BM_ReadBmp(benchmark::State& state) {
  PxDIBUseFMODefault = state.range(0) != 0;
  const std::vector<std::uint8_t>& file = BmpFile();
  for (auto _ : state) {
    TPxDIB dib;
    TBorrowedStream stream(file.data(), file.size());
    dib.LoadFromStream(stream);
    benchmark::DoNotOptimize(&dib.InternalDIB());
  }
  PxDIBUseFMODefault = true;
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(file.size()));
}

void BM_WriteBmp(benchmark::State& state) {
  const std::vector<std::uint8_t>& file = BmpFile();
  TPxDIB dib;
  TBorrowedStream source(file.data(), file.size());
  dib.LoadFromStream(source);
  for (auto _ : state) {
    TMemoryStream stream;
    dib.SaveToStream(stream);
    benchmark::DoNotOptimize(stream.Memory());
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(file.size()));
}

BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadBmp)->Arg(1)->Arg(0)->ArgName("UseFMO")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteBmp)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace pxv

BENCHMARK_MAIN();
