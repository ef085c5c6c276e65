#include "filters/histogram.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "filters/filter_arithmetic.h"
#include "filters/luminance.h"
#include "filters/pixel_loops.h"

namespace pxv {
namespace {

// The value a mode counts for one pixel, from tables of per-channel terms.
class TModeValue {
 public:
  explicit TModeValue(int mode) : mode_(mode) {
    if (mode == hmU) FillTerms(-0.169L, 0.3316L, 0.5L);
    if (mode == hmV) FillTerms(0.5L, 0.4186L, 0.0813L);
  }

  int operator()(const std::uint8_t* bgr) const {
    const int b = bgr[0], g = bgr[1], r = bgr[2];
    switch (mode_) {
      case hmRed: return r;
      case hmGreen: return g;
      case hmBlue: return b;
      case hmRgb: return (b + g + r) / 3;
      case hmLuminance: return LuminanceOf(b, g, r);
      case hmU: return int(std::fabs(red_[r] - green_[g] + blue_[b]));
      case hmV: return int(std::fabs(red_[r] - green_[g] - blue_[b]));
    }
    return -1;
  }

 private:
  // The products of the extended formula, each rounded exactly as the formula
  // rounds it; summing them in the formula's order gives its value.
  void FillTerms(Extended red, Extended green, Extended blue) {
    for (int v = 0; v < 256; ++v) {
      red_[v] = red * v;
      green_[v] = green * v;
      blue_[v] = blue * v;
    }
  }

  int mode_;
  Extended red_[256] = {}, green_[256] = {}, blue_[256] = {};
};

}  // namespace

THistogram CountHistogram(const TBitmap& picture, int mode) {
  THistogram counts{};
  if (mode < 0 || mode >= kHistogramModes || picture.Empty()) return counts;
  const TModeValue value(mode);
  const int width = picture.Width();
  const std::size_t rows = std::size_t(picture.Height());
  // Each band counts into its own histogram; the sums do not depend on how
  // the bands were spread over the threads.
  std::vector<THistogram> bands((rows + kFilterRowsPerBand - 1) / kFilterRowsPerBand, THistogram{});
  ParallelFor(rows, kFilterRowsPerBand, [&](std::size_t begin, std::size_t end) {
    THistogram& band = bands[begin / kFilterRowsPerBand];
    for (auto y = int(begin); y < int(end); ++y) {
      const std::uint8_t* p = picture.ScanLine(y);
      for (int x = 0; x < width; ++x, p += 3) ++band[std::size_t(value(p))];
    }
  });
  for (const THistogram& band : bands)
    for (std::size_t i = 0; i < counts.size(); ++i) counts[i] += band[i];
  return counts;
}

int MostFrequentValue(const THistogram& counts) {
  int best = 0;
  std::uint64_t bestCount = 0;
  for (std::size_t i = 1; i <= 254; ++i)
    if (counts[i] > bestCount) {  // strictly greater: the lowest value wins a tie
      best = int(i);
      bestCount = counts[i];
    }
  return best;
}

void DrawHistogramChart(const THistogram& counts, int mostFrequent, TBitmap& chart) {
  if (chart.PixelFormat() != TPixelFormat::pf24bit) chart.SetPixelFormat(TPixelFormat::pf24bit);
  for (int y = 0; y < chart.Height(); ++y) std::memset(chart.ScanLine(y), 0xFF, std::size_t(chart.Width()) * 3);
  // Value 0 is the answer when no value from 1 to 254 was counted: there is
  // no scale then, and no bar to draw.
  if (mostFrequent < 1 || mostFrequent > 254 || counts[std::size_t(mostFrequent)] == 0) return;
  const std::uint64_t greatest = counts[std::size_t(mostFrequent)];
  const int height = chart.Height();
  const Extended scale = Extended(height) / Extended(greatest);
  const auto bar = [&](int value, std::uint8_t blue, std::uint8_t red) {
    if (value >= chart.Width()) return;
    const auto top = std::max(0, height - int(scale * Extended(counts[std::size_t(value)])));
    for (int y = top; y < height; ++y) {
      std::uint8_t* p = chart.ScanLine(y) + 3 * value;
      p[0] = blue;
      p[1] = 0;
      p[2] = red;
    }
  };
  for (int i = 1; i <= 254; ++i) bar(i, 255, 0);
  bar(mostFrequent, 0, 255);
}

int RunHistogram(int mode, TBitmap& picture, TBitmap& chart) {
  picture.SetPixelFormat(TPixelFormat::pf24bit);
  const THistogram counts = CountHistogram(picture, mode);
  const int most = MostFrequentValue(counts);
  DrawHistogramChart(counts, most, chart);
  return most;
}

}  // namespace pxv
