// The rank filter: the k-th of nine packed pixel values by a sorting network
// over lanes of floats. A packed value B + 256 G + 65536 R has 24 bits, which
// a float holds exactly, so the floats order exactly as the packed values do.
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "filters/neighbourhood_filters.h"
#include "filters/pixel_loops.h"

// The lane groups are passed between always-inlined helpers only, so the ABI
// of vector arguments without AVX does not matter here.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace pxv {
namespace {

// Eight lanes: one AVX register where the processor has AVX2, else two SSE ones.
constexpr int kLanes = 8;
using TLanes = float __attribute__((vector_size(kLanes * sizeof(float))));
using TWords = std::int32_t __attribute__((vector_size(kLanes * sizeof(std::int32_t))));

// A 25-comparator network that sorts nine values.
constexpr std::array<std::array<int, 2>, 25> kSortNine = {{
    {0, 3}, {1, 7}, {2, 5}, {4, 8}, {0, 7}, {2, 4}, {3, 8}, {5, 6}, {0, 2}, {1, 3}, {4, 5}, {7, 8}, {1, 4},
    {3, 6}, {5, 7}, {0, 1}, {2, 4}, {3, 5}, {6, 8}, {2, 3}, {4, 5}, {6, 7}, {1, 2}, {3, 4}, {5, 6},
}};

// A network of comparators sorts every input when it sorts every input of
// zeros and ones.
constexpr bool SortsNine() {
  for (int bits = 0; bits < 512; ++bits) {
    std::array<int, 9> v{};
    for (int i = 0; i < 9; ++i) v[std::size_t(i)] = (bits >> i) & 1;
    for (const auto& [a, b] : kSortNine)
      if (v[std::size_t(a)] > v[std::size_t(b)]) std::swap(v[std::size_t(a)], v[std::size_t(b)]);
    for (int i = 0; i < 8; ++i)
      if (v[std::size_t(i)] > v[std::size_t(i) + 1]) return false;
  }
  return true;
}
static_assert(SortsNine());

// The K-th smallest (from 1) of the nine lanes. Unrolled for one K, the
// compiler drops every comparator that does not lead to that output.
template <int K>
[[gnu::always_inline]] inline TLanes Select(std::array<TLanes, 9> v) {
  for (const auto& [a, b] : kSortNine) {
    const TLanes lo = v[std::size_t(a)] < v[std::size_t(b)] ? v[std::size_t(a)] : v[std::size_t(b)];
    const TLanes hi = v[std::size_t(a)] < v[std::size_t(b)] ? v[std::size_t(b)] : v[std::size_t(a)];
    v[std::size_t(a)] = lo;
    v[std::size_t(b)] = hi;
  }
  return v[K - 1];
}

void PackRow(const std::uint8_t* row, int width, float* keys) {
  for (int x = 0; x < width; ++x, row += 3) keys[x] = float(row[0] | row[1] << 8 | row[2] << 16);
}

[[gnu::always_inline]] inline TLanes Load(const float* p) {
  TLanes v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Row y of the result from the packed rows above, at and below it: columns
// 1 to width − 2, the last lanes overlapping the ones before them.
template <int K>
[[gnu::always_inline]] inline void RankRowLanes(const float* above, const float* row, const float* below, int width,
                                                std::uint8_t* out) {
  const int last = width - 1 - kLanes;  // the first column of the last full lane group
  for (int x = 1;; x += kLanes) {
    if (x > last) x = last;  // an overlap recomputes a few pixels with the same inputs
    const TLanes chosen = Select<K>({Load(above + x - 1), Load(above + x), Load(above + x + 1), Load(row + x - 1),
                                     Load(row + x), Load(row + x + 1), Load(below + x - 1), Load(below + x),
                                     Load(below + x + 1)});
    // Whole floats below 2^24 convert exactly. Each pixel is stored as four
    // bytes, the fourth overwritten by the next pixel; the last one as three,
    // as it may be followed by the border.
    const TWords words = __builtin_convertvector(chosen, TWords);
    std::int32_t lanes[kLanes];
    std::memcpy(lanes, &words, sizeof lanes);
    std::uint8_t* p = out + 3 * std::size_t(x);
    for (int l = 0; l + 1 < kLanes; ++l, p += 3) std::memcpy(p, &lanes[l], 4);
    const auto packed = std::uint32_t(lanes[kLanes - 1]);
    p[0] = std::uint8_t(packed), p[1] = std::uint8_t(packed >> 8), p[2] = std::uint8_t(packed >> 16);
    if (x == last) return;
  }
}

// The same code compiled twice, for AVX2 and for the baseline.
template <int K>
[[gnu::target("avx2")]] void RankRowAvx2(const float* above, const float* row, const float* below, int width,
                                         std::uint8_t* out) {
  RankRowLanes<K>(above, row, below, width, out);
}
template <int K>
void RankRow(const float* above, const float* row, const float* below, int width, std::uint8_t* out) {
  RankRowLanes<K>(above, row, below, width, out);
}

// Pictures too narrow for one lane group: every pixel on its own.
template <int K>
void RankRowNarrow(const float* above, const float* row, const float* below, int width, std::uint8_t* out) {
  for (int x = 1; x < width - 1; ++x) {
    std::array<float, 9> v = {above[x - 1], above[x], above[x + 1], row[x - 1], row[x],
                              row[x + 1],   below[x - 1], below[x], below[x + 1]};
    std::sort(v.begin(), v.end());
    const auto packed = std::uint32_t(v[K - 1]);
    std::uint8_t* p = out + 3 * std::size_t(x);
    p[0] = std::uint8_t(packed);
    p[1] = std::uint8_t(packed >> 8);
    p[2] = std::uint8_t(packed >> 16);
  }
}

bool avx2Allowed = true;

using TRankRow = void (*)(const float*, const float*, const float*, int, std::uint8_t*);

template <int... Ks>
std::array<TRankRow, sizeof...(Ks)> RankRows(std::integer_sequence<int, Ks...>, bool narrow) {
  if (narrow) return {RankRowNarrow<Ks + 1>...};
  if (avx2Allowed && __builtin_cpu_supports("avx2")) return {RankRowAvx2<Ks + 1>...};
  return {RankRow<Ks + 1>...};
}

}  // namespace

void AllowRankFilterAvx2ForTesting(bool allowed) { avx2Allowed = allowed; }

void RankFilter(TBitmap& picture, int k) {
  const int width = picture.Width(), height = picture.Height();
  if (k < 1 || k > 9 || width < 3 || height < 3) return;
  const bool narrow = width - 2 < kLanes;
  const TRankRow rankRow = RankRows(std::make_integer_sequence<int, 9>(), narrow)[std::size_t(k - 1)];
  // Each band reads the packed rows around its own from the unchanged picture:
  // its first and last rows' neighbours are packed before anything is written.
  const std::size_t rows = std::size_t(height - 2);
  const std::size_t bands = (rows + kFilterRowsPerBand - 1) / kFilterRowsPerBand;
  std::vector<std::vector<float>> edges(2 * bands, std::vector<float>(std::size_t(width)));
  for (std::size_t b = 0; b < bands; ++b) {
    const int first = 1 + int(b * kFilterRowsPerBand);
    const int last = std::min(height - 2, first + int(kFilterRowsPerBand) - 1);
    PackRow(picture.ScanLine(first - 1), width, edges[2 * b].data());
    PackRow(picture.ScanLine(last + 1), width, edges[2 * b + 1].data());
  }
  ParallelFor(rows, kFilterRowsPerBand, [&](std::size_t begin, std::size_t end) {
    const std::size_t band = begin / kFilterRowsPerBand;
    // Three packed rows roll down the band; the row below the band's last
    // one may already hold another band's result, so it comes from `edges`.
    std::array<std::vector<float>, 3> keys;
    for (auto& k3 : keys) k3.resize(std::size_t(width) + kLanes);
    const int first = 1 + int(begin), last = int(end);
    keys[0] = edges[2 * band];
    keys[0].resize(std::size_t(width) + kLanes);
    PackRow(picture.ScanLine(first), width, keys[1].data());
    for (int y = first; y <= last; ++y) {
      float* above = keys[std::size_t((y - first) % 3)].data();
      float* row = keys[std::size_t((y - first + 1) % 3)].data();
      float* below = keys[std::size_t((y - first + 2) % 3)].data();
      if (y == last)
        std::memcpy(below, edges[2 * band + 1].data(), std::size_t(width) * sizeof(float));
      else
        PackRow(picture.ScanLine(y + 1), width, below);
      rankRow(above, row, below, width, picture.ScanLine(y));
    }
  });
}

}  // namespace pxv
