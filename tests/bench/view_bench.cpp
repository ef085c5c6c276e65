// One paint of the picture view: at actual size only the visible part is
// copied, so a huge picture costs about what a small one does; fitted, the
// picture averaged down to the window once is painted from where it is kept
// (view_tools_bench.cpp times the averaging itself).
#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstring>

#include "app/picture_view.h"

namespace {

constexpr int kViewWidth = 1024;
constexpr int kViewHeight = 768;

pxv::TBitmap Picture(int width, int height) {
  pxv::TBitmap picture(width, height, pxv::TPixelFormat::pf24bit);
  for (int y = 0; y < height; ++y) std::memset(picture.ScanLine(y), y & 255, picture.RowBytes());
  return picture;
}

void PaintView(benchmark::State& state, int width, int height, bool stretch) {
  const pxv::TBitmap picture = Picture(width, height);
  pxv::TPictureView view(
      [&] {
        pxv::TViewContent content;
        content.Picture = &picture;
        content.Stretch = stretch;
        content.GridWidth = content.GridHeight = 32;
        return content;
      },
      nullptr);
  view.resize(kViewWidth, kViewHeight);
  view.show();
  view.RedrawView();
  QApplication::processEvents();
  for (auto _ : state) view.PaintBox()->repaint();
  state.SetLabel(std::to_string(width) + " x " + std::to_string(height));
}

void BM_ActualSize_1000(benchmark::State& state) { PaintView(state, 1000, 1000, false); }
void BM_ActualSize_20000(benchmark::State& state) { PaintView(state, 20000, 20000, false); }
void BM_Fitted_8000x6000(benchmark::State& state) { PaintView(state, 8000, 6000, true); }

BENCHMARK(BM_ActualSize_1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ActualSize_20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fitted_8000x6000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Paints go to an off-screen backing store: no X server is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
