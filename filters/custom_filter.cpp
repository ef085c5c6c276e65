#include "filters/custom_filter.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>
#include <vector>

#include "filters/neighbourhood_filters.h"
#include "filters/pixel_loops.h"
#include "platform/busy_guard.h"

namespace pxv {
namespace {

constexpr auto kPaintInterval = std::chrono::milliseconds(30);

void PackRow(const std::uint8_t* row, int width, std::uint32_t* packed) {
  for (int x = 0; x < width; ++x, row += 3) packed[x] = row[0] | std::uint32_t(row[1]) << 8 | std::uint32_t(row[2]) << 16;
}

// The kernel as the rows use it. With whole weights (the emboss and most
// kernels typed by hand) of at most 2^20 the sum is an exact integer below
// 2^48, the same number the extended sum of the products gives.
struct TKernelPlan {
  TKernel Weights;
  bool Whole = true;
  std::array<std::int64_t, 9> WholeWeights{};  // [3 r + c]

  explicit TKernelPlan(const TKernel& kernel) : Weights(kernel) {
    for (std::size_t i = 0; i < 9; ++i) {
      const Extended k = kernel[i / 3][i % 3];
      Whole = Whole && std::trunc(k) == k && std::fabs(k) <= 0x1p20L;
      WholeWeights[i] = Whole ? std::int64_t(k) : 0;
    }
  }

  Extended Sum(const std::vector<std::uint32_t> (&packed)[3], std::size_t x) const {
    if (Whole) {
      std::int64_t sum = 0;
      for (std::size_t r = 0; r < 3; ++r)
        for (std::size_t c = 0; c < 3; ++c) sum += WholeWeights[3 * r + c] * std::int64_t(packed[c][x + r - 1]);
      return Extended(sum);
    }
    Extended sum = 0;
    for (std::size_t r = 0; r < 3; ++r)
      for (std::size_t c = 0; c < 3; ++c) sum += Weights[r][c] * Extended(packed[c][x + r - 1]);
    return sum;
  }
};

void CustomRow(const TBitmap& source, int y, const TCustomFilterOptions& o, const TKernelPlan& kernel,
               std::vector<std::uint32_t> (&packed)[3], TBitmap& result) {
  const int width = source.Width();
  for (int c = 0; c < 3; ++c) PackRow(source.ScanLine(y + c - 1), width, packed[c].data());
  const std::uint8_t* row = source.ScanLine(y);
  std::uint8_t* out = result.ScanLine(y);
  const Extended strength = o.Strength;
  for (int x = 1; x < width - 1; ++x) {
    const Extended sum = kernel.Sum(packed, std::size_t(x));
    const std::uint32_t centre = packed[1][std::size_t(x)];
    const Extended d = strength * (centre == 0 ? Extended(0) : sum / Extended(centre));
    const std::uint8_t* in = row + 3 * std::size_t(x);
    std::uint8_t* p = out + 3 * std::size_t(x);
    if (o.UseColour) {
      p[0] = ClampToByte(o.Blue + d);
      p[1] = ClampToByte(o.Green + d);
      p[2] = ClampToByte(o.Red + d);
    } else {
      for (int i = 0; i < 3; ++i) p[i] = ClampToByte(in[i] + d);
    }
  }
}

}  // namespace

TCustomFilterOptions CustomFilterOptionsOf(const TFilterArguments& arguments) {
  if (const auto* options = std::any_cast<TCustomFilterOptions>(&arguments.Options)) return *options;
  return {};
}

Extended ParseKernelCell(const std::string& text) {
  const auto refuse = [&]() -> Extended { throw EConvertError("'" + text + "' is not a valid floating point value"); };
  const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
  const char* first = text.data();
  const char* last = first + text.size();
  while (first != last && isSpace(*first)) ++first;
  while (last != first && isSpace(last[-1])) --last;
  // from_chars takes no plus sign; a sign after it ("+-1") stays refused.
  if (first != last && *first == '+' && last - first > 1 && first[1] != '-' && first[1] != '+') ++first;
  Extended value = 0;
  const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
  // Weights are kept to the range of a double, so that no sum of weighted
  // pixels comes near an overflow.
  const bool inRange = std::isfinite(value) && std::fabs(value) <= std::numeric_limits<double>::max();
  if (first == last || error != std::errc() || end != last || !inRange) return refuse();
  return value;
}

TKernel ParseKernel(const std::array<std::array<std::string, 3>, 3>& cells) {
  TKernel kernel{};
  for (std::size_t r = 0; r < 3; ++r)
    for (std::size_t c = 0; c < 3; ++c) kernel[r][c] = ParseKernelCell(cells[r][c]);
  return kernel;
}

void CustomFilter(TBitmap& picture, const TCustomFilterOptions& options) {
  TBitmap result = WhitePictureLike(picture);
  const int width = picture.Width(), height = picture.Height();
  if (width >= 3 && height >= 3) {
    // Rows run in groups on the worker pool; paints run between groups.
    const int group = int(kFilterRowsPerBand * PoolThreads());
    const TKernelPlan kernel(options.Kernel);
    auto lastPaint = std::chrono::steady_clock::now();
    for (int top = 1; top < height - 1; top += group) {
      const int rows = std::min(group, height - 1 - top);
      ParallelFor(std::size_t(rows), kFilterRowsPerBand, [&](std::size_t begin, std::size_t end) {
        std::vector<std::uint32_t> packed[3];
        for (auto& row : packed) row.resize(std::size_t(width));
        for (std::size_t i = begin; i < end; ++i) CustomRow(picture, top + int(i), options, kernel, packed, result);
      });
      if (std::chrono::steady_clock::now() - lastPaint >= kPaintInterval) {
        LetPaintsRun();
        lastPaint = std::chrono::steady_clock::now();
      }
    }
  }
  picture = std::move(result);
}

}  // namespace pxv
