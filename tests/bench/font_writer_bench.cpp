// The anti-aliased font writer: a 20-character line at 72 points on a
// 1024 × 768 picture, and a line as wide as a 4000-pixel picture at 200
// points. Run with QT_QPA_PLATFORM=offscreen.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "filters/font_writer.h"
#include "platform/canvas.h"

namespace pxv {
namespace {

TBitmap Gradient(int width, int height) {
  TBitmap picture(width, height, TPixelFormat::pf24bit);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* p = picture.ScanLine(y);
    for (int x = 0; x < width; ++x, p += 3) {
      p[0] = std::uint8_t(x);
      p[1] = std::uint8_t(y);
      p[2] = std::uint8_t(x + y);
    }
  }
  return picture;
}

void RunWriter(benchmark::State& state, int width, int height, const std::string& text, int size) {
  TBitmap picture = Gradient(width, height);
  TFontWriting writing{text, {}, size, 10, 10};
  writing.Font.Color = clWhite;
  for (auto _ : state) {
    WriteAntialiasedText(picture, writing);
    benchmark::DoNotOptimize(picture.ScanLine(0));
  }
  // The text's width in pixels at the size the writer uses.
  TBitmap probe(1, 1, TPixelFormat::pf24bit);
  TCanvas measure(probe);
  measure.Font.Hinted = false;
  measure.Font.SetSize(size / 3 * 3);
  state.counters["width"] = measure.TextWidth(text);
}

void BM_TwentyCharactersAt72pt(benchmark::State& state) {
  RunWriter(state, 1024, 768, "Pixvane 画像ビューア 12345", 72);
}
BENCHMARK(BM_TwentyCharactersAt72pt)->Unit(benchmark::kMillisecond);

// About 3770 pixels wide at 198 points (the size rounded down to a multiple
// of 3).
void BM_LineAcross4000PixelsAt200pt(benchmark::State& state) {
  RunWriter(state, 4000, 600, "Anti-aliased text across the pic", 200);
}
BENCHMARK(BM_LineAcross4000PixelsAt200pt)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pxv

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);  // text needs fonts
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
