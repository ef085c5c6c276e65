#include "filters/custom_filter.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "filters/neighbourhood_filters.h"
#include "filters/pixel_loops.h"
#include "platform/busy_guard.h"

// The lane groups are passed between always-inlined helpers only, so the ABI
// of vector arguments without AVX does not matter here.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace pxv {
namespace {

constexpr auto kPaintInterval = std::chrono::milliseconds(30);

void PackRow(const std::uint8_t* row, int width, std::int32_t* packed) {
  for (int x = 0; x < width; ++x, row += 3) packed[x] = row[0] | row[1] << 8 | row[2] << 16;
}

// The kernel as the rows use it. With whole weights (the emboss and most
// kernels typed by hand) of at most 2^20 the sum is an exact integer below
// 2^48, the same number the extended sum of the products gives.
struct TKernelPlan {
  TKernel Weights;
  bool Whole = true;
  std::array<std::int64_t, 9> WholeWeights{};  // [3 r + c]
  // Whole weights whose magnitudes add up to at most 127 keep every sum of
  // 24-bit packed values within 32 bits: the lanes' road.
  bool Small = false;

  explicit TKernelPlan(const TKernel& kernel) : Weights(kernel) {
    std::int64_t magnitudes = 0;
    for (std::size_t i = 0; i < 9; ++i) {
      const Extended k = kernel[i / 3][i % 3];
      Whole = Whole && std::trunc(k) == k && std::fabs(k) <= 0x1p20L;
      WholeWeights[i] = Whole ? std::int64_t(k) : 0;
      magnitudes += WholeWeights[i] < 0 ? -WholeWeights[i] : WholeWeights[i];
    }
    Small = Whole && magnitudes <= 127;
  }

  Extended Sum(const std::int32_t* const (&packed)[3], std::size_t x) const {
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

// Everything a row needs besides its pixels.
struct TCustomRun {
  const TCustomFilterOptions& Options;
  TKernelPlan Kernel;
};

// One output pixel by the formula, in extended precision.
void CustomPixel(const TCustomRun& run, const std::int32_t* const (&packed)[3], std::size_t x,
                 const std::uint8_t* in, std::uint8_t* p) {
  const TCustomFilterOptions& o = run.Options;
  const Extended sum = run.Kernel.Sum(packed, x);
  const std::int32_t centre = packed[1][x];
  const Extended d = Extended(o.Strength) * (centre == 0 ? Extended(0) : sum / Extended(centre));
  if (o.UseColour) {
    p[0] = ClampToByte(o.Blue + d);
    p[1] = ClampToByte(o.Green + d);
    p[2] = ClampToByte(o.Red + d);
  } else {
    for (int i = 0; i < 3; ++i) p[i] = ClampToByte(in[i] + d);
  }
}

// The lanes: eight pixels at a time, one AVX register of floats. The
// weighted sum is exact in 32-bit integer lanes; q = strength × sum / centre
// is then one division of floats, within a few units in their last place,
// less than 2^-12 off wherever it can matter (|q| up to 512: beyond, every
// channel clamps whichever way q rounds). Every base is a whole number, so
// round(base + q) is base + round(q) unless q lies on a half; a q more than
// 2^-10 from every half therefore rounds as the exact one does, and the few
// lanes closer to one are recomputed by the formula, so every byte is the
// formula's.
constexpr int kLanes = 8;
using TWords = std::int32_t __attribute__((vector_size(kLanes * sizeof(std::int32_t))));
using TReals = float __attribute__((vector_size(kLanes * sizeof(float))));

[[gnu::always_inline]] inline TWords LoadWords(const std::int32_t* p) {
  TWords v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

[[gnu::always_inline]] inline TWords ClampToBytes(TWords v) {
  const TWords zero = TWords{}, top = zero + 255;
  v = v > zero ? v : zero;
  return v < top ? v : top;
}

[[gnu::always_inline]] inline void CustomRowLanes(const TCustomRun& run, const std::int32_t* const (&packed)[3],
                                                  const std::uint8_t* row, int width, std::uint8_t* out) {
  const TCustomFilterOptions& o = run.Options;
  // w[3 r + c] weighs the packed row c at the offset r − 1.
  std::array<std::int32_t, 9> w{};
  for (std::size_t i = 0; i < 9; ++i) w[i] = std::int32_t(run.Kernel.WholeWeights[i]);
  const float strength = float(o.Strength);
  const TWords colour[3] = {TWords{} + o.Blue, TWords{} + o.Green, TWords{} + o.Red};
  const TReals limit = TReals{} + 0x1p21f, round = TReals{} + 0x1.8p23f;
  const int last = width - 1 - kLanes;  // the first column of the last full lane group
  for (int x = 1;; x += kLanes) {
    if (x > last) x = last;  // an overlap recomputes a few pixels with the same inputs
    TWords sum = TWords{};
#pragma GCC unroll 9
    for (std::size_t i = 0; i < 9; ++i) sum += w[i] * LoadWords(packed[i % 3] + x + int(i / 3) - 1);
    const TWords centre = LoadWords(packed[1] + x);
    const TWords black = centre == 0;  // all ones where the centre is black: q = 0 there
    const TReals divisor = __builtin_convertvector(centre | (black & 1), TReals);
    TReals q = __builtin_convertvector(sum & ~black, TReals) * strength / divisor;
    q = q < limit ? q : limit;  // beyond, every channel clamps anyway
    q = q > -limit ? q : -limit;
    // Adding and taking away 1.5 × 2^23 rounds in the processor's mode, halves
    // to even: every sum lies in [2^23, 2^24), where the floats are the integers.
    const TReals rounded = (q + round) - round;
    const TReals off = q - rounded;
    const TWords near = (off > 0.5f - 0x1p-10f) | (off < -0.5f + 0x1p-10f);
    const TWords d = __builtin_convertvector(rounded, TWords);
    TWords pixels;
    if (o.UseColour)
      pixels = ClampToBytes(colour[0] + d) | ClampToBytes(colour[1] + d) << 8 | ClampToBytes(colour[2] + d) << 16;
    else
      pixels = ClampToBytes((centre & 255) + d) | ClampToBytes((centre >> 8 & 255) + d) << 8 |
               ClampToBytes((centre >> 16) + d) << 16;
    std::int32_t lanes[kLanes];
    std::memcpy(lanes, &pixels, sizeof lanes);
    // Each pixel is stored as four bytes, the fourth overwritten by the next
    // pixel; the last one as three, as it may be followed by the border.
    std::uint8_t* p = out + 3 * std::size_t(x);
    for (int l = 0; l + 1 < kLanes; ++l, p += 3) std::memcpy(p, &lanes[l], 4);
    std::memcpy(p, &lanes[kLanes - 1], 3);
    if ((near[0] | near[1] | near[2] | near[3] | near[4] | near[5] | near[6] | near[7]) != 0)
      for (int l = 0; l < kLanes; ++l)
        if (near[l] != 0) {
          const std::size_t at = std::size_t(x + l);
          CustomPixel(run, packed, at, row + 3 * at, out + 3 * at);
        }
    if (x == last) return;
  }
}

// The packed values of a row, four pixels from twelve bytes at a time.
using TBytes = std::uint8_t __attribute__((vector_size(16)));

[[gnu::always_inline]] inline void PackRowLanes(const std::uint8_t* row, int width, std::int32_t* packed) {
  int x = 0;
  for (; x + 6 <= width; x += 4) {  // sixteen bytes read: two pixels to spare
    TBytes bytes;
    std::memcpy(&bytes, row + 3 * std::size_t(x), sizeof bytes);
    // Index 16 is a zero byte of the second operand: each pixel's top byte.
    const TBytes words = __builtin_shufflevector(bytes, TBytes{}, 0, 1, 2, 16, 3, 4, 5, 16, 6, 7, 8, 16, 9, 10, 11, 16);
    std::memcpy(packed + x, &words, sizeof words);
  }
  PackRow(row + 3 * std::size_t(x), width - x, packed + x);
}

// Rows [begin, end) of the result. Each source row is packed once: the three
// packed rows around the current one roll down the band.
template <class PackRowOp, class RowOp>
[[gnu::always_inline]] inline void CustomRowsOf(const TBitmap& source, int begin, int end, const TCustomRun& run,
                                                TBitmap& result, const PackRowOp& packRow, const RowOp& customRow) {
  const int width = source.Width();
  std::vector<std::int32_t> store(3 * std::size_t(width));
  std::int32_t* rows[3] = {store.data(), store.data() + width, store.data() + 2 * std::size_t(width)};
  packRow(source.ScanLine(begin - 1), width, rows[0]);
  packRow(source.ScanLine(begin), width, rows[1]);
  for (int y = begin; y < end; ++y) {
    packRow(source.ScanLine(y + 1), width, rows[2]);
    const std::int32_t* const packed[3] = {rows[0], rows[1], rows[2]};
    customRow(run, packed, source.ScanLine(y), width, result.ScanLine(y));
    std::int32_t* oldest = rows[0];
    rows[0] = rows[1], rows[1] = rows[2], rows[2] = oldest;
  }
}

// The lanes compiled for AVX2 and for the baseline, and the formula's road.
[[gnu::target("avx2")]] void CustomRowsAvx2(const TBitmap& source, int begin, int end, const TCustomRun& run,
                                            TBitmap& result) {
  CustomRowsOf(source, begin, end, run, result, PackRowLanes, CustomRowLanes);
}
void CustomRowsBaseline(const TBitmap& source, int begin, int end, const TCustomRun& run, TBitmap& result) {
  CustomRowsOf(source, begin, end, run, result, PackRowLanes, CustomRowLanes);
}
void CustomRowsFormula(const TBitmap& source, int begin, int end, const TCustomRun& run, TBitmap& result) {
  CustomRowsOf(source, begin, end, run, result, PackRow,
               [](const TCustomRun& r, const std::int32_t* const (&packed)[3], const std::uint8_t* row, int width,
                  std::uint8_t* out) {
                 for (int x = 1; x < width - 1; ++x) {
                   const std::size_t at = std::size_t(x);
                   CustomPixel(r, packed, at, row + 3 * at, out + 3 * at);
                 }
               });
}

bool avx2Allowed = true;

using TCustomRows = void (*)(const TBitmap&, int, int, const TCustomRun&, TBitmap&);

bool IsChannelValue(int v) { return v >= 0 && v <= 255; }

TCustomRows CustomRowsFor(const TCustomRun& run, int width) {
  const TCustomFilterOptions& o = run.Options;
  const bool coloursInRange = !o.UseColour || (IsChannelValue(o.Red) && IsChannelValue(o.Green) && IsChannelValue(o.Blue));
  const bool strengthInRange = o.Strength >= 0 && o.Strength <= 100;
  if (!run.Kernel.Small || !coloursInRange || !strengthInRange || width - 2 < kLanes) return CustomRowsFormula;
  return avx2Allowed && __builtin_cpu_supports("avx2") ? CustomRowsAvx2 : CustomRowsBaseline;
}

// A 24-bit picture of that size whose frame is white, as a newly made picture
// is; its interior is left for the rows to write.
TBitmap ResultWithWhiteFrame(const TBitmap& picture) {
  const int width = picture.Width(), height = picture.Height();
  TBitmap result(width, height, TPixelFormat::pf24bit);
  const std::size_t bytes = 3 * std::size_t(width);
  std::memset(result.ScanLine(0), 0xFF, bytes);
  std::memset(result.ScanLine(height - 1), 0xFF, bytes);
  for (int y = 1; y < height - 1; ++y) {
    std::memset(result.ScanLine(y), 0xFF, 3);
    std::memset(result.ScanLine(y) + bytes - 3, 0xFF, 3);
  }
  return result;
}

}  // namespace

void AllowCustomFilterAvx2ForTesting(bool allowed) { avx2Allowed = allowed; }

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
  const int width = picture.Width(), height = picture.Height();
  if (width < 3 || height < 3) {
    picture = WhitePictureLike(picture);
    return;
  }
  TBitmap result = ResultWithWhiteFrame(picture);
  // Rows run in groups on the worker pool; paints run between groups.
  const int group = int(kFilterRowsPerBand * PoolThreads());
  const TCustomRun run{options, TKernelPlan(options.Kernel)};
  const TCustomRows customRows = CustomRowsFor(run, width);
  auto lastPaint = std::chrono::steady_clock::now();
  for (int top = 1; top < height - 1; top += group) {
    const int rows = std::min(group, height - 1 - top);
    ParallelFor(std::size_t(rows), kFilterRowsPerBand, [&](std::size_t begin, std::size_t end) {
      customRows(picture, top + int(begin), top + int(end), run, result);
    });
    if (std::chrono::steady_clock::now() - lastPaint >= kPaintInterval) {
      LetPaintsRun();
      lastPaint = std::chrono::steady_clock::now();
    }
  }
  picture = std::move(result);
}

}  // namespace pxv
