// The palette commands on a 24-megapixel photograph (6000 x 4000): the menu's
// "２５６色に減色" end to end (undo snapshot, high-quality reduction with the
// status bar's progress letting paints run), a preview update of the BMP
// colour-reduction dialog, and netpbm's "pnmcolormap 256" + "pnmremap
// -nofloyd" on the same picture. Each reports the PSNR of its 256 colours
// against the photograph.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "bench_photograph.h"
#include "colour/colour_reduction_commands.h"
#include "forms/bitmap_image.h"
#include "forms/bmp_reduction_form.h"
#include "platform/busy_guard.h"

namespace pxv {
namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

const QImage& Photograph() {
  static const QImage picture = bench::Photograph(kWidth, kHeight);
  return picture;
}

// The photograph as the working picture a JPEG load gives: 24 bits per pixel.
const TBitmap& Source() {
  static const TBitmap picture = [] {
    TBitmap bitmap = TBitmap::FromQImage(Photograph());
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    return bitmap;
  }();
  return picture;
}

double PSNR(const QImage& result) {
  const QImage a = Photograph(), b = result.convertToFormat(QImage::Format_RGB888);
  double sum = 0;
  for (int y = 0; y < kHeight; ++y) {
    const uchar* p = a.constScanLine(y);
    const uchar* q = b.constScanLine(y);
    for (int i = 0; i < 3 * kWidth; ++i) sum += double(p[i] - q[i]) * (p[i] - q[i]);
  }
  return 10 * std::log10(255.0 * 255.0 / (sum / (3.0 * kWidth * kHeight)));
}

bool HavePhoto(benchmark::State& state) {
  if (!Photograph().isNull()) return true;
  state.SkipWithError(("photograph missing: " + bench::PhotoPath()).c_str());
  return false;
}

void Menu256(benchmark::State& state) {
  if (!HavePhoto(state)) return;
  TBitmap working, undo;
  const TProgressEvent progress = [](TPxGraphic&, TProgressStage, int, const std::string&) { LetPaintsRun(); };
  for (auto _ : state) {
    state.PauseTiming();
    working = Source();
    state.ResumeTiming();
    undo = working;
    ReducePicture(working, TPxPixelFormat::pxPf8Bit, progress);
  }
  state.counters["psnr"] = PSNR(working.ToQImage());
  state.counters["colours"] = double(working.Palette().size());
}

// Switching between two choices: each change converts the whole picture and
// shows the preview.
void DialogPreview(benchmark::State& state, int first, int second) {
  if (!HavePhoto(state)) return;
  TForm2 dialog;
  dialog.Image1->SetPicture(Source());
  bool flip = false;
  for (auto _ : state) {
    dialog.ComboBox1->setCurrentIndex((flip = !flip) ? first : second);
    benchmark::DoNotOptimize(dialog.Image2->Picture().Bits());
  }
  dialog.ComboBox1->setCurrentIndex(1);
  state.counters["psnr"] = PSNR(dialog.Image2->Picture().ToQImage());
}

void DialogPreview256And16(benchmark::State& state) { DialogPreview(state, 1, 3); }
void DialogPreview256AndFull(benchmark::State& state) { DialogPreview(state, 1, 0); }

void NetpbmNoDither(benchmark::State& state) {
  if (!HavePhoto(state)) return;
  const std::string in = "/tmp/pixvane_palette_bench_in.ppm", map = "/tmp/pixvane_palette_bench_map.ppm",
                    out = "/tmp/pixvane_palette_bench_out.ppm";
  Photograph().save(QString::fromStdString(in));
  const std::string command = "pnmcolormap 256 " + in + " > " + map + " 2>/dev/null && pnmremap -nofloyd -mapfile=" +
                              map + " " + in + " > " + out + " 2>/dev/null";
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) return state.SkipWithError(("failed: " + command).c_str());
  state.counters["psnr"] = PSNR(QImage(QString::fromStdString(out)));
  for (const std::string& file : {in, map, out}) std::remove(file.c_str());
}

BENCHMARK(Menu256)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DialogPreview256And16)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DialogPreview256AndFull)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(NetpbmNoDither)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace
}  // namespace pxv

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
