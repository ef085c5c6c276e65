// A 300 dpi A4 colour page (2480 x 3508): turning the received rows into the
// working picture after the last byte, and a whole scan through SANE's test
// backend with the longest pause of the event loop while reading.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdlib>

#include "capture/scan_page.h"
#include "capture/scanned_picture.h"
#include "capture/twain_client.h"
#include "platform/bitmap.h"

namespace pxv {
namespace {

constexpr int kWidth = 2480, kHeight = 3508;

// The page of one frame, every row received; only what follows the last byte
// is timed.
void BM_A4PageIntoWorkingPicture(benchmark::State& state) {
  const auto format = SANE_Frame(state.range(0));
  const int depth = int(state.range(1));
  const int lineBytes = format == SANE_FRAME_RGB ? kWidth * 3 : depth == 1 ? (kWidth + 7) / 8 : kWidth;
  std::vector<std::uint8_t> rows(std::size_t(lineBytes) * kHeight);
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = std::uint8_t(i * 2654435761u >> 24);
  TBitmap picture;
  for (auto _ : state) {
    state.PauseTiming();
    TScanPage page;
    page.BeginFrame(SANE_Parameters{format, SANE_TRUE, lineBytes, kWidth, kHeight, depth});
    page.Append(rows);
    page.EndFrame();
    state.ResumeTiming();
    PictureFromScannedPage(page.PackedDIB(), picture);
    benchmark::DoNotOptimize(picture.Bits());
  }
}
BENCHMARK(BM_A4PageIntoWorkingPicture)
    ->Args({SANE_FRAME_RGB, 8})
    ->Args({SANE_FRAME_GRAY, 8})
    ->Args({SANE_FRAME_GRAY, 1})
    ->Unit(benchmark::kMillisecond);

// The whole scan from the test backend; max_pause_ms is the longest time the
// event loop did not run while reading.
void BM_A4ScanThroughTheTestBackend(benchmark::State& state) {
  QTemporaryDir config;
  {
    QFile dll(config.filePath("dll.conf"));
    dll.open(QIODevice::WriteOnly);
    dll.write("test\n");
    QFile test(config.filePath("test.conf"));
    test.open(QIODevice::WriteOnly);
    // A4 at 300 dpi is 2480 x 3508 once the height may be set finer than 1 mm.
    test.write("mode Color\nresolution 300.0\ntest-picture \"Color pattern\"\ngeometry_max 300.0\ngeometry_quant 0.01\n"
               "br_x 210.0\nbr_y 297.03\n");
    test.write(state.range(0) != 0 ? "select-fd true\n" : "select-fd false\n");
  }
  ::setenv("SANE_CONFIG_DIR", config.path().toLocal8Bit().constData(), 1);
  double longestPause = 0;
  for (auto _ : state) {
    TTwainClient client;
    client.LoadSourceManager();
    client.OpenSourceManager();
    client.OpenSource("");
    client.EnableSource();
    QElapsedTimer sinceTick;
    sinceTick.start();
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
      longestPause = std::max(longestPause, double(sinceTick.nsecsElapsed()) / 1e6);
      sinceTick.restart();
    });
    ticks.start(1);
    client.AcquirePages([](int, std::int64_t, std::int64_t) {});
    ticks.stop();
    TBitmap picture;
    PictureFromScannedPage(client.Pages().front(), picture);
    if (picture.Width() != kWidth || picture.Height() != kHeight) state.SkipWithError(("not an A4 page: " + std::to_string(picture.Width()) + " x " + std::to_string(picture.Height())).c_str());
  }
  state.counters["max_pause_ms"] = longestPause;
  ::unsetenv("SANE_CONFIG_DIR");
}
BENCHMARK(BM_A4ScanThroughTheTestBackend)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace pxv

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
