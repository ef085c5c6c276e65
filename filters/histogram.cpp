#include "filters/histogram.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "filters/filter_arithmetic.h"
#include "filters/luminance.h"
#include "filters/pixel_loops.h"

namespace pxv {
namespace {

// Trunc(abs(r × R + g × G + b × B)) of the extended formula, with its four
// decimal places as whole ten-thousandths. The exact sum in ten-thousandths
// gives the same whole part unless it is a whole number itself, where the
// extended products (which are not exact decimals) may fall either side of
// it: only there is the extended formula evaluated, in its own order.
class TChromaValue {
 public:
  TChromaValue(int red, int green, int blue) : red_(red), green_(green), blue_(blue) {}

  int operator()(int b, int g, int r) const {
    const int exact = red_ * r + green_ * g + blue_ * b;
    if (exact % 10000 != 0) return std::abs(exact) / 10000;
    const Extended value = Extended(red_) / 10000 * r + Extended(green_) / 10000 * g + Extended(blue_) / 10000 * b;
    return int(std::fabs(value));
  }

 private:
  int red_, green_, blue_;
};

// Counts value(b, g, r) of every pixel, each band into its own histogram;
// the sums do not depend on how the bands were spread over the threads.
template <class Value>
THistogram CountValues(const TBitmap& picture, const Value& value) {
  const int width = picture.Width();
  const std::size_t rows = std::size_t(picture.Height());
  std::vector<THistogram> bands((rows + kFilterRowsPerBand - 1) / kFilterRowsPerBand, THistogram{});
  ParallelFor(rows, kFilterRowsPerBand, [&](std::size_t begin, std::size_t end) {
    // Four tallies taken in turn: in a run of one value (a clear sky) each
    // increment would otherwise wait for the one before.
    std::array<THistogram, 4> tallies{};
    for (auto y = int(begin); y < int(end); ++y) {
      const std::uint8_t* p = picture.ScanLine(y);
      for (int x = 0; x < width; ++x, p += 3) ++tallies[std::size_t(x & 3)][std::size_t(value(p[0], p[1], p[2]))];
    }
    THistogram& band = bands[begin / kFilterRowsPerBand];
    for (const THistogram& tally : tallies)
      for (std::size_t i = 0; i < band.size(); ++i) band[i] += tally[i];
  });
  THistogram counts{};
  for (const THistogram& band : bands)
    for (std::size_t i = 0; i < counts.size(); ++i) counts[i] += band[i];
  return counts;
}

}  // namespace

THistogram CountHistogram(const TBitmap& picture, int mode) {
  if (picture.Empty()) return {};
  const TChromaValue u(-1690, -3316, 5000), v(5000, -4186, -813);
  switch (mode) {
    case hmRed: return CountValues(picture, [](int, int, int r) { return r; });
    case hmGreen: return CountValues(picture, [](int, int g, int) { return g; });
    case hmBlue: return CountValues(picture, [](int b, int, int) { return b; });
    case hmRgb: return CountValues(picture, [](int b, int g, int r) { return (b + g + r) / 3; });
    case hmLuminance: return CountValues(picture, [](int b, int g, int r) { return LuminanceOf(b, g, r); });
    case hmU: return CountValues(picture, u);
    case hmV: return CountValues(picture, v);
  }
  return {};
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
