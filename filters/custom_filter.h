#pragma once
// The custom 3 × 3 filter "エンボス・カスタムフィルタ" (code 18). Its kernel
// weighs the packed values B + 256 G + 65536 R of the neighbours; the weighted
// sum over the centre's packed value, times the strength, is added to a fixed
// colour or to the centre pixel. The default kernel makes it an emboss.
#include <any>
#include <array>
#include <string>

#include "filters/filter_arithmetic.h"
#include "filters/filter_table.h"
#include "platform/bitmap.h"
#include "platform/exceptions.h"

namespace pxv {

// A kernel cell whose text is not a finite decimal number.
class EConvertError : public Exception { using Exception::Exception; };

// K[r][c] is the weight of the grid's row r and column c. The grid's row picks
// the horizontal offset and its column the vertical one: K[r][c] weighs the
// pixel (x + r − 1, y + c − 1).
using TKernel = std::array<std::array<Extended, 3>, 3>;

inline constexpr TKernel kDefaultKernel = {{{0, -1, 0}, {-1, 4, -1}, {0, -1, 0}}};

// What the dialog gives the filter, through TFilterArguments::Options.
struct TCustomFilterOptions {
  TKernel Kernel = kDefaultKernel;
  int Strength = 50;       // 0 to 100
  bool UseColour = true;   // "色を指定する": add to the colour, not to the centre
  int Red = 128, Green = 128, Blue = 128;
};

// The options the runner was given, or the dialog's defaults.
TCustomFilterOptions CustomFilterOptionsOf(const TFilterArguments& arguments);

// A cell's text as a number, read in the C locale ("1.5", "-2", "+3", "1e2",
// spaces around allowed); anything else, infinities, NaN and numbers past the
// range of a double ("1e999") included, raises EConvertError("'text' is not a valid floating point
// value").
Extended ParseKernelCell(const std::string& text);
// All nine cells (cells[r][c]) parsed before anything is used.
TKernel ParseKernel(const std::array<std::array<std::string, 3>, 3>& cells);

// Every interior pixel from the unchanged picture: S = Σ K[r][c] × P(x + r − 1,
// y + c − 1), q = S / P(centre) (0 for a black centre), d = strength × q, and
// each channel clamp(colour + d) or clamp(centre + d). The frame, and a
// picture under 3 × 3 wholly, turns white. Between groups of rows, at most
// every 30 ms, paints (and no user input) are let run.
// Whole kernels whose weights' magnitudes add up to at most 127 run in
// vector lanes (the same bytes as the formula).
void CustomFilter(TBitmap& picture, const TCustomFilterOptions& options);
// The lanes take AVX2 where the processor has it; tests turn it off to check
// the baseline lanes too.
void AllowCustomFilterAvx2ForTesting(bool allowed);

}  // namespace pxv
