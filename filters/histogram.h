#pragma once
// The histogram of one channel or derived value of a picture: what the
// histogram window charts and what gives binarise its threshold.
#include <array>
#include <cstdint>

#include "platform/bitmap.h"

namespace pxv {

// Counts of the values 0 to 255, in 64 bits: a picture may have more pixels
// of one value than 32 bits hold.
using THistogram = std::array<std::uint64_t, 256>;

// The modes, in the order of the histogram window's list.
enum THistogramMode {
  hmRed,        // "赤": R
  hmGreen,      // "緑": G
  hmBlue,       // "青": B
  hmRgb,        // "ＲＧＢ全体": (B + G + R) div 3
  hmLuminance,  // "輝度": (299 R + 587 G + 114 B) div 1000
  hmU,          // "Ｕ": Trunc(abs(−0.169 R − 0.3316 G + 0.5 B))
  hmV,          // "Ｖ": Trunc(abs(0.5 R − 0.4186 G − 0.0813 B))
};
constexpr int kHistogramModes = 7;

// The counts of a 24-bit picture in the mode; a mode outside 0 to 6 counts
// nothing.
THistogram CountHistogram(const TBitmap& picture, int mode);

// The value from 1 to 254 with the greatest count, the lowest on equal
// counts; 0 when all of them are 0. Values 0 and 255 never take part.
int MostFrequentValue(const THistogram& counts);

// The chart: a white 24-bit picture (of the chart's size) with a blue bar in
// column i for each value i from 1 to 254, scaled so that the most frequent
// value's bar, drawn again in red, reaches the top. With no count at all
// among 1 to 254 no bar is drawn.
void DrawHistogramChart(const THistogram& counts, int mostFrequent, TBitmap& chart);

// The histogram routine: the picture made 24 bits per pixel, counted in the
// mode, the chart drawn; returns the most frequent value.
int RunHistogram(int mode, TBitmap& picture, TBitmap& chart);

}  // namespace pxv
