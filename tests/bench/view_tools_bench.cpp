// The view's tools in the running program: one mouse move of the pen costs
// the same on a huge picture as on a small one, at actual size and fitted
// (the fitted picture is kept and only the stroke's part averaged again); the
// fitted picture itself is computed once per picture and window size, and a
// repaint is served from it.
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>

#include "app/main_window.h"
#include "app/startup.h"
#include "forms/drawing_palette_form.h"
#include "forms/form_registry.h"
#include "forms/output_settings_form.h"

namespace {

constexpr int kViewWidth = 1024;
constexpr int kViewHeight = 768;

// The whole program in an empty start folder, showing a width × height
// picture in a 1024 × 768 view, fitted or not, with the pen chosen.
class TProgram {
 public:
  TProgram(int width, int height, bool stretch) {
    QDir::setCurrent(folder_.path());
    windows_ = std::make_unique<pxv::TProgramWindows>();
    windows_->ShowMainWindow();
    QApplication::processEvents();
    pxv::TForm1& main = Main();
    const QSize extra = main.size() - main.View().size();
    main.resize(QSize(kViewWidth, kViewHeight) + extra);
    pxv::TSettingsValues values;
    values.stretch = stretch;
    pxv::Forms().OutputSettings->SetValues(values);
    pxv::TBitmap picture(width, height, pxv::TPixelFormat::pf24bit);
    for (int y = 0; y < height; ++y) std::memset(picture.ScanLine(y), y & 255, picture.RowBytes());
    main.Document().Picture() = std::move(picture);
    main.RedrawView();
    QApplication::processEvents();
    pxv::Forms().DrawingPalette->SpeedButtonClick(2);
  }
  ~TProgram() {
    windows_.reset();
    QDir::setCurrent(QDir::tempPath());
  }
  pxv::TForm1& Main() { return *pxv::Forms().MainWindow; }
  QWidget* Box() { return Main().View().PaintBox(); }

  void Send(QEvent::Type type, QPoint at) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, Box()->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(Box(), &event);
  }
  // Every pending paint is done.
  static void Painted() { QApplication::processEvents(); }

 private:
  QTemporaryDir folder_;
  std::unique_ptr<pxv::TProgramWindows> windows_;
};

// One move of a pen stroke, painted: the stroke zigzags over the middle of the view.
void PenMove(benchmark::State& state, int width, int height, bool stretch) {
  TProgram program(width, height, stretch);
  program.Send(QEvent::MouseButtonPress, {100, 100});
  int step = 0;
  for (auto _ : state) {
    ++step;
    program.Send(QEvent::MouseMove, {100 + (step * 37) % 500, 100 + (step % 2) * 40});
    TProgram::Painted();
  }
  program.Send(QEvent::MouseButtonRelease, {100, 100});
  state.SetLabel(std::to_string(width) + " x " + std::to_string(height) + (stretch ? " fitted" : " actual size"));
}

void BM_PenMove_ActualSize_1000(benchmark::State& state) { PenMove(state, 1000, 1000, false); }
void BM_PenMove_ActualSize_8000x6000(benchmark::State& state) { PenMove(state, 8000, 6000, false); }
void BM_PenMove_Fitted_1000(benchmark::State& state) { PenMove(state, 1000, 1000, true); }
void BM_PenMove_Fitted_8000x6000(benchmark::State& state) { PenMove(state, 8000, 6000, true); }

// The fitted picture computed anew (a command changed the picture), and a
// repaint of the same picture (an expose).
void BM_FittedRedraw_8000x6000(benchmark::State& state) {
  TProgram program(8000, 6000, true);
  for (auto _ : state) {
    program.Main().RedrawView();
    program.Box()->repaint();
  }
}
// With the grid, which is drawn into a copy of the picture to be scaled with it.
void BM_FittedRedrawWithGrid_8000x6000(benchmark::State& state) {
  TProgram program(8000, 6000, true);
  program.Main().GridClick(4);
  for (auto _ : state) {
    program.Main().RedrawView();
    program.Box()->repaint();
  }
}
void BM_FittedRepaint_8000x6000(benchmark::State& state) {
  TProgram program(8000, 6000, true);
  for (auto _ : state) program.Box()->repaint();
}
void BM_ActualSizeRepaint_8000x6000(benchmark::State& state) {
  TProgram program(8000, 6000, false);
  for (auto _ : state) program.Box()->repaint();
}

BENCHMARK(BM_PenMove_ActualSize_1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PenMove_ActualSize_8000x6000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PenMove_Fitted_1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PenMove_Fitted_8000x6000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FittedRedraw_8000x6000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FittedRedrawWithGrid_8000x6000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FittedRepaint_8000x6000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ActualSizeRepaint_8000x6000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Paints go to an off-screen backing store: no X server is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  pxv::InitialiseApplication();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
