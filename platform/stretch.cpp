#include "platform/stretch.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/parallel.h"
#include "platform/pixel_rows.h"

namespace pxv {
namespace {

using Wide = __int128;  // products of two 33-bit edge values

// Fixed-point weights of the area average: horizontal taps sum to kOneX, and
// the horizontal sums are kept with 8 fraction bits, so the vertical sum of
// kOneY-weighted rows stays below 2^32 (255 * 256 * 65536).
constexpr std::uint32_t kOneX = 1u << 14;
constexpr std::uint32_t kOneY = 1u << 16;
constexpr int kRowShift = 6;   // 14 - 8 fraction bits
constexpr int kFinalShift = 24;  // 8 + 16 fraction bits

std::int64_t FloorDiv(Wide a, std::int64_t b) {  // b > 0
  Wide q = a / b;
  if (a % b != 0 && a < 0) --q;
  return std::int64_t(q);
}

// One axis of a stretch: destination pixels [destEdge, destEdge + destLength)
// show the source interval from sourceEdge over sourceLength, which runs
// backwards when sourceLength < 0 (a mirrored axis).
struct Axis {
  std::int64_t destEdge = 0, destLength = 0, sourceEdge = 0, sourceLength = 0;
  int destSize = 0, sourceSize = 0;
  // Destination pixels outside [clipBegin, clipEnd) are not computed.
  std::int64_t clipBegin = 0, clipEnd = INT64_MAX;

  std::int64_t FirstDest() const { return std::max<std::int64_t>({0, destEdge, clipBegin}); }
  std::int64_t EndDest() const { return std::min<std::int64_t>({destSize, destEdge + destLength, clipEnd}); }
};

// False when either extent is empty. A reversed coordinate pair names its first
// coordinate's pixel as the first one, as StretchBlt does.
bool MakeAxis(int d0, int d1, int s0, int s1, int destSize, int sourceSize, Axis& axis) {
  std::int64_t dl = std::int64_t(d1) - d0, sl = std::int64_t(s1) - s0;
  if (dl == 0 || sl == 0) return false;
  std::int64_t de = dl < 0 ? std::int64_t(d0) + 1 : d0;
  std::int64_t se = sl < 0 ? std::int64_t(s0) + 1 : s0;
  if (dl < 0) {
    de += dl;
    dl = -dl;
    se += sl;
    sl = -sl;
  }
  axis = {de, dl, se, sl, destSize, sourceSize};
  return true;
}

// Nearest source pixel of each destination pixel from destBegin on; only the
// run whose sources lie inside the source is kept (it is contiguous).
struct Samples {
  int destBegin = 0;
  std::vector<int> source;
};

// The source pixel under the centre of destination pixel d (which may lie
// beyond either picture).
std::int64_t CentreSource(const Axis& a, std::int64_t d) {
  const std::int64_t i = d - a.destEdge;
  const Wide centre = Wide(2 * a.sourceEdge) * a.destLength + Wide(2 * i + 1) * a.sourceLength;
  return FloorDiv(centre, 2 * a.destLength);
}

Samples NearestSamples(const Axis& a) {
  Samples samples;
  for (std::int64_t d = a.FirstDest(); d < a.EndDest(); ++d) {
    const std::int64_t s = CentreSource(a, d);
    if (s < 0 || s >= a.sourceSize) {
      if (samples.source.empty()) continue;
      break;
    }
    if (samples.source.empty()) samples.destBegin = int(d);
    samples.source.push_back(int(s));
  }
  return samples;
}

// Area-average taps: for destination pixel k (from destBegin on), the source
// pixels source[start[k] .. start[k + 1]) with weights summing to `one`.
// Taps follow the direction of the axis, so the last source pixel of one
// destination pixel is the first of the next.
struct Taps {
  int destBegin = 0;
  std::vector<int> start{0};
  std::vector<int> source;
  std::vector<std::uint32_t> weight;
  int Count() const { return int(start.size()) - 1; }
};

Taps AreaTaps(const Axis& a, std::uint32_t one) {
  Taps taps;
  const Wide sourceEnd = Wide(a.sourceSize) * a.destLength;
  for (std::int64_t d = a.FirstDest(); d < a.EndDest(); ++d) {
    // The destination pixel's source interval, in units of 1 / destLength.
    const Wide p = Wide(a.sourceEdge) * a.destLength + Wide(d - a.destEdge) * a.sourceLength;
    const Wide q = p + a.sourceLength;
    const Wide lo = std::max<Wide>(std::min(p, q), 0);
    const Wide hi = std::min(std::max(p, q), sourceEnd);
    if (hi <= lo) {
      if (taps.Count() == 0) continue;
      break;
    }
    if (taps.Count() == 0) taps.destBegin = int(d);
    const auto first = std::int64_t(lo / a.destLength);
    const auto last = std::int64_t((hi - 1) / a.destLength);
    const auto total = std::int64_t(hi - lo);
    const bool backwards = a.sourceLength < 0;
    // Weights round the running sum of the overlaps, so their rounding errors
    // do not pile up and they add up to exactly `one`.
    std::int64_t covered = 0;
    std::uint32_t given = 0;
    for (std::int64_t n = 0; n <= last - first; ++n) {
      const std::int64_t s = backwards ? last - n : first + n;
      const Wide cellLo = Wide(s) * a.destLength;
      covered += std::int64_t(std::min(hi, cellLo + a.destLength) - std::max(lo, cellLo));
      const auto upTo = std::uint32_t((Wide(covered) * one + total / 2) / total);
      taps.source.push_back(int(s));
      taps.weight.push_back(upTo - given);
      given = upTo;
    }
    taps.start.push_back(int(taps.source.size()));
  }
  return taps;
}

// Raw pixel values can be copied when they mean the same colours in both.
bool RawCompatible(const TBitmap& source, const TBitmap& dest) {
  const TPixelFormat sf = source.PixelFormat(), df = dest.PixelFormat();
  if (IsPaletteFormat(sf) != IsPaletteFormat(df)) return false;
  // True-colour formats of one depth share a layout (pf32bit and the display's too).
  if (!IsPaletteFormat(sf)) return source.BitCount() == dest.BitCount();
  return std::ranges::equal(source.Palette(), dest.Palette()) &&
         source.BitCount() <= dest.BitCount();
}

bool IsConsecutive(const std::vector<int>& xs) {
  for (std::size_t k = 1; k < xs.size(); ++k)
    if (xs[k] != xs[0] + int(k)) return false;
  return true;
}

void NearestRaw(const TBitmap& source, const Samples& xs, const Samples& ys, TBitmap& dest) {
  const TPixelFormat sf = source.PixelFormat(), df = dest.PixelFormat();
  const int count = int(xs.source.size());
  const int storedBits = dest.BitCount() == 15 ? 16 : dest.BitCount();
  if (storedBits >= 8 && source.BitCount() == dest.BitCount() && IsConsecutive(xs.source)) {
    const std::size_t pixelBytes = std::size_t(storedBits / 8);
    for (std::size_t k = 0; k < ys.source.size(); ++k) {
      std::memcpy(dest.ScanLine(ys.destBegin + int(k)) + std::size_t(xs.destBegin) * pixelBytes,
                  source.ScanLine(ys.source[k]) + std::size_t(xs.source[0]) * pixelBytes,
                  std::size_t(count) * pixelBytes);
    }
    return;
  }
  for (std::size_t k = 0; k < ys.source.size(); ++k) {
    const std::uint8_t* in = source.ScanLine(ys.source[k]);
    std::uint8_t* out = dest.ScanLine(ys.destBegin + int(k));
    for (int j = 0; j < count; ++j)
      WritePackedPixel(df, out, xs.destBegin + j, ReadPackedPixel(sf, in, xs.source[j]));
  }
}

// Rows of one band of a nearest-pixel stretch on the worker pool; every
// destination row depends on its source row alone.
constexpr std::size_t kNearestBandRows = 32;

void NearestColours(const TBitmap& source, const Samples& xs, const Samples& ys, TBitmap& dest) {
  // Plain names, not a structured binding: clang 14 lets no lambda capture one.
  const int xMin = std::ranges::min(xs.source), xMax = std::ranges::max(xs.source);
  const int count = int(xs.source.size());
  const PixelRowReader reader(source.PixelFormat(), source.Palette());
  const PixelRowWriter writer(dest.PixelFormat(), dest.Palette());
  // A repeated source row gives the bytes of the row before it again: copied,
  // where whole bytes hold the pixels.
  const int storedBits = dest.BitCount() == 15 ? 16 : dest.BitCount();
  const std::size_t pixelBytes = std::size_t(storedBits / 8);
  ParallelFor(ys.source.size(), kNearestBandRows, [&](std::size_t begin, std::size_t end) {
    std::vector<TRGBQuad> line(std::size_t(xMax - xMin + 1));
    std::vector<TRGBQuad> out(xs.source.size());
    int lineRow = -1;
    for (std::size_t k = begin; k < end; ++k) {
      std::uint8_t* row = dest.ScanLine(ys.destBegin + int(k));
      if (ys.source[k] == lineRow && pixelBytes != 0) {
        const std::size_t offset = std::size_t(xs.destBegin) * pixelBytes;
        std::memcpy(row + offset, dest.ScanLine(ys.destBegin + int(k) - 1) + offset, std::size_t(count) * pixelBytes);
        continue;
      }
      if (ys.source[k] != lineRow) {
        lineRow = ys.source[k];
        reader.Read(source.ScanLine(lineRow), xMin, int(line.size()), line.data());
        for (int j = 0; j < count; ++j) out[std::size_t(j)] = line[std::size_t(xs.source[j] - xMin)];
      }
      writer.WriteAt(out.data(), xs.destBegin, count, row);
    }
  });
}

// Horizontal pass of the area average for source rows, two rows remembered:
// neighbouring destination rows share their boundary source row.
class HorizontalRows {
 public:
  HorizontalRows(const TBitmap& source, const Taps& xs)
      : source_(source), xs_(xs), reader_(source.PixelFormat(), source.Palette()) {
    const auto [lo, hi] = std::ranges::minmax(xs.source);
    xMin_ = lo;
    line_.resize(std::size_t(hi - lo + 1));
    for (auto& slot : slots_) slot.sums.resize(std::size_t(xs.Count()) * 3);
  }

  const std::uint32_t* Row(int y) {
    for (auto& slot : slots_)
      if (slot.y == y) return slot.sums.data();
    Slot& slot = slots_[next_];
    next_ ^= 1;
    slot.y = y;
    const TRGBQuad* line = SourceLine(y) - xMin_;
    const int* starts = xs_.start.data();
    const int* sources = xs_.source.data();
    const std::uint32_t* weights = xs_.weight.data();
    std::uint32_t* sums = slot.sums.data();
    constexpr std::uint32_t half = 1u << (kRowShift - 1);
    for (int k = 0, count = xs_.Count(); k < count; ++k) {
      std::uint32_t b = 0, g = 0, r = 0;
      for (int t = starts[k], end = starts[k + 1]; t < end; ++t) {
        const TRGBQuad q = line[sources[t]];
        const std::uint32_t w = weights[t];
        b += w * q.rgbBlue;
        g += w * q.rgbGreen;
        r += w * q.rgbRed;
      }
      sums[3 * k] = (b + half) >> kRowShift;
      sums[3 * k + 1] = (g + half) >> kRowShift;
      sums[3 * k + 2] = (r + half) >> kRowShift;
    }
    return sums;
  }

 private:
  struct Slot {
    int y = -1;
    std::vector<std::uint32_t> sums;  // blue, green, red with 8 fraction bits
  };
  // The row's pixels from xMin_ on as quads: 32-bit rows already are.
  const TRGBQuad* SourceLine(int y) {
    const std::uint8_t* row = source_.ScanLine(y);
    if (source_.BitCount() == 32) return reinterpret_cast<const TRGBQuad*>(row) + xMin_;
    reader_.Read(row, xMin_, int(line_.size()), line_.data());
    return line_.data();
  }

  const TBitmap& source_;
  const Taps& xs_;
  PixelRowReader reader_;
  int xMin_ = 0;
  std::vector<TRGBQuad> line_;
  Slot slots_[2];
  int next_ = 0;
};

// Both axes of a stretch between two different, non-empty pictures; false when
// nothing is to be drawn.
bool MakeAxes(const TBitmap& source, const TRect& sourceRect, const TBitmap& dest,
              const TRect& destRect, Axis& ax, Axis& ay) {
  return !source.Empty() && !dest.Empty() &&
         MakeAxis(destRect.Left, destRect.Right, sourceRect.Left, sourceRect.Right, dest.Width(),
                  source.Width(), ax) &&
         MakeAxis(destRect.Top, destRect.Bottom, sourceRect.Top, sourceRect.Bottom, dest.Height(),
                  source.Height(), ay);
}

}  // namespace

int HalftoneSourcePixel(int destPixel, int destSize, int sourceSize) {
  Axis axis;
  if (destSize <= 0 || sourceSize <= 0 || !MakeAxis(0, destSize, 0, sourceSize, destSize, sourceSize, axis))
    return destPixel;
  if (destPixel == destSize - 1) return sourceSize - 1;
  if (destPixel == 0) return 0;
  return int(std::clamp<std::int64_t>(CentreSource(axis, destPixel), INT32_MIN, INT32_MAX));
}

int HalftoneDestEdge(int sourceEdge, int sourceSize, int destSize) {
  if (destSize <= 0 || sourceSize <= 0) return sourceEdge;
  // The centre rule's inverse: (2v + 1) * sourceSize >= 2 * sourceEdge * destSize.
  const std::int64_t n = 2 * std::int64_t(sourceEdge) * destSize - sourceSize;
  const std::int64_t d = 2 * std::int64_t(sourceSize);
  std::int64_t v = -FloorDiv(-n, d);
  // Inside the picture the first view pixel stands for source pixel 0 and the
  // last for the last one.
  if (sourceEdge > 0 && sourceEdge < sourceSize) v = std::clamp<std::int64_t>(v, std::min(1, destSize - 1), destSize - 1);
  return int(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

void StretchNearest(const TBitmap& source, const TRect& sourceRect, TBitmap& dest,
                    const TRect& destRect) {
  if (&source == &dest) {
    const TBitmap copy(source);
    StretchNearest(copy, sourceRect, dest, destRect);
    return;
  }
  Axis ax, ay;
  if (!MakeAxes(source, sourceRect, dest, destRect, ax, ay)) return;
  dest.EnsurePalette();
  const Samples xs = NearestSamples(ax);
  const Samples ys = NearestSamples(ay);
  if (xs.source.empty() || ys.source.empty()) return;
  if (RawCompatible(source, dest))
    NearestRaw(source, xs, ys, dest);
  else
    NearestColours(source, xs, ys, dest);
}

void StretchHalftone(const TBitmap& source, const TRect& sourceRect, TBitmap& dest,
                     const TRect& destRect) {
  StretchHalftoneClipped(source, sourceRect, dest, destRect, Rect(0, 0, dest.Width(), dest.Height()));
}

void StretchHalftoneClipped(const TBitmap& source, const TRect& sourceRect, TBitmap& dest,
                            const TRect& destRect, const TRect& clip) {
  if (&source == &dest) {
    const TBitmap copy(source);
    StretchHalftoneClipped(copy, sourceRect, dest, destRect, clip);
    return;
  }
  Axis ax, ay;
  if (!MakeAxes(source, sourceRect, dest, destRect, ax, ay)) return;
  ax.clipBegin = clip.Left;
  ax.clipEnd = clip.Right;
  ay.clipBegin = clip.Top;
  ay.clipEnd = clip.Bottom;
  dest.EnsurePalette();
  const Taps xs = AreaTaps(ax, kOneX);
  const Taps ys = AreaTaps(ay, kOneY);
  if (xs.Count() == 0 || ys.Count() == 0) return;
  // Every destination pixel depends on its own source area only, so bands of
  // rows on several threads give the pixels of one pass.
  constexpr std::size_t kBandRows = 16;
  ParallelFor(std::size_t(ys.Count()), kBandRows, [&](std::size_t begin, std::size_t end) {
    HorizontalRows rows(source, xs);
    const PixelRowWriter writer(dest.PixelFormat(), dest.Palette());
    const std::size_t channels = std::size_t(xs.Count()) * 3;
    std::vector<std::uint32_t> sums(channels);
    std::vector<TRGBQuad> out(std::size_t(xs.Count()));
    for (std::size_t k = begin; k < end; ++k) {
      std::fill(sums.begin(), sums.end(), 0u);
      for (int t = ys.start[k]; t < ys.start[k + 1]; ++t) {
        const std::uint32_t* row = rows.Row(ys.source[std::size_t(t)]);
        const std::uint32_t w = ys.weight[std::size_t(t)];
        std::uint32_t* sum = sums.data();
        for (std::size_t c = 0; c < channels; ++c) sum[c] += w * row[c];
      }
      constexpr std::uint32_t half = 1u << (kFinalShift - 1);
      for (std::size_t j = 0; j < out.size(); ++j) {
        out[j] = {std::uint8_t((sums[3 * j] + half) >> kFinalShift),
                  std::uint8_t((sums[3 * j + 1] + half) >> kFinalShift),
                  std::uint8_t((sums[3 * j + 2] + half) >> kFinalShift), 0};
      }
      writer.WriteAt(out.data(), xs.destBegin, xs.Count(), dest.ScanLine(ys.destBegin + int(k)));
    }
  });
}

}  // namespace pxv
