#include "filters/mask_filters.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "filters/filter_families.h"
#include "filters/filter_table.h"
#include "filters/pixel_loops.h"
#include "platform/parallel.h"

namespace pxv {
namespace {

constexpr int kStrip = 8;
constexpr int kWinGroup = 16;
constexpr std::array<int, kWinGroup> kWinPermutation = {12, 8, 6, 15, 9, 13, 2, 11, 1, 4, 14, 7, 0, 5, 10, 3};
constexpr int kFLBlock = 8;
constexpr int kFLMaxWidth = 640, kFLMaxHeight = 480;

std::uint8_t* PixelAt(TBitmap& picture, int x, int y) { return picture.ScanLine(y) + 3 * std::size_t(x); }

void SwapPixels(std::uint8_t* a, std::uint8_t* b) {
  for (int i = 0; i < 3; ++i) std::swap(a[i], b[i]);
}

// Row y of the block (c, r), both from 0, copied from `from` into `to`;
// inverted when asked.
void CopyBlockRow(const std::uint8_t* from, std::uint8_t* to, bool invert) {
  if (!invert) {
    std::memcpy(to, from, 3 * kFLBlock);
    return;
  }
  for (int i = 0; i < 3 * kFLBlock; ++i) to[i] = std::uint8_t(255 - from[i]);
}

// The triangle of the rainbow's bands: 255 within 8 of the peak, 0 from 16 away.
std::uint8_t Band(int d) { return std::uint8_t(std::clamp(32 * (16 - std::abs(d)), 0, 255)); }

// body(y) for every row of the area, in bands on the worker pool: the row
// operations touch only their own row.
template <class RowOp>
void ForEachAreaRow(const TRect& area, const RowOp& body) {
  if (area.IsEmpty()) return;
  ParallelFor(std::size_t(area.Height()), kFilterRowsPerBand, [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) body(area.Top + int(i));
  });
}

}  // namespace

void VerticalGlass(TBitmap& picture, const TRect& area) {
  ForEachAreaRow(area, [&](int y) {
    for (int left = area.Left; left + kStrip <= area.Right; left += kStrip)
      for (int i = 0; i < kStrip / 2; ++i) SwapPixels(PixelAt(picture, left + i, y), PixelAt(picture, left + kStrip - 1 - i, y));
  });
}

void HorizontalGlass(TBitmap& picture, const TRect& area) {
  const std::size_t bytes = 3 * std::size_t(std::max(0, area.Width()));
  std::vector<std::uint8_t> row(bytes);
  for (int top = area.Top; top + kStrip <= area.Bottom; top += kStrip)
    for (int i = 0; i < kStrip / 2; ++i) {
      std::uint8_t* a = PixelAt(picture, area.Left, top + i);
      std::uint8_t* b = PixelAt(picture, area.Left, top + kStrip - 1 - i);
      std::memcpy(row.data(), a, bytes);
      std::memcpy(a, b, bytes);
      std::memcpy(b, row.data(), bytes);
    }
}

void WinMask(TBitmap& picture, const TRect& area) {
  ForEachAreaRow(area, [&](int y) {
    std::array<std::uint8_t, 3 * kWinGroup> group;
    // A group reaches up to 15 columns past the area, but never past the picture.
    for (int left = area.Left; left < area.Right && left + kWinGroup <= picture.Width(); left += kWinGroup) {
      std::uint8_t* row = PixelAt(picture, left, y);
      std::memcpy(group.data(), row, group.size());
      for (int i = 0; i < kWinGroup; ++i) std::memcpy(row + 3 * i, group.data() + 3 * kWinPermutation[std::size_t(i)], 3);
    }
  });
}

std::vector<TPoint> FLSpiral(int cols, int rows) {
  const std::size_t total = std::size_t(cols) * std::size_t(rows);
  std::vector<TPoint> order;
  order.reserve(total);
  const auto add = [&](int c, int r) {
    if (order.size() < total) order.push_back({c, r});
  };
  for (int m = 0; order.size() < total; ++m) {
    for (int c = m + 1; c <= cols - m; ++c) add(c, rows - m);
    for (int r = rows - m - 1; r >= m + 1; --r) add(cols - m, r);
    for (int c = cols - m - 1; c >= m + 1; --c) add(c, m + 1);
    for (int r = m + 2; r <= rows - m - 1; ++r) add(m + 1, r);
  }
  return order;
}

void FLMask(TBitmap& picture, const TRect& area) {
  const int cols = area.Width() / kFLBlock, rows = area.Height() / kFLBlock;
  if (cols <= 0 || rows <= 0) return;
  if (cols * kFLBlock > kFLMaxWidth || rows * kFLBlock > kFLMaxHeight)
    throw EFilterAreaTooLarge("ＦＬマスクは 640 × 480 ドットまでの範囲にしか使えません。");
  TBitmap copy(cols * kFLBlock, rows * kFLBlock, TPixelFormat::pf24bit);
  for (int y = 0; y < copy.Height(); ++y)
    std::memcpy(copy.ScanLine(y), PixelAt(picture, area.Left, area.Top + y), 3 * std::size_t(copy.Width()));
  const std::vector<TPoint> spiral = FLSpiral(cols, rows);
  const std::size_t n = spiral.size();
  for (std::size_t k = 0; k < n; ++k) {
    const TPoint to = spiral[k], from = spiral[n - 1 - k];
    const bool moves = !(to == from);
    for (int y = 0; y < kFLBlock; ++y)
      CopyBlockRow(copy.ScanLine((from.Y - 1) * kFLBlock + y) + 3 * std::size_t((from.X - 1) * kFLBlock),
                   PixelAt(picture, area.Left + (to.X - 1) * kFLBlock, area.Top + (to.Y - 1) * kFLBlock + y), moves);
  }
}

void ColourChange(TBitmap& picture, const TRect& area) {
  ForEachAreaRow(area, [&](int y) {
    std::uint8_t* p = PixelAt(picture, area.Left, y);
    for (int x = area.Left; x < area.Right; ++x, p += 3) {
      const std::uint8_t b = p[0], g = p[1], r = p[2];
      p[0] = g;
      p[1] = r;
      p[2] = b;
    }
  });
}

void RainbowMask(TBitmap& picture, const TRect& area, int dotTag) {
  if (dotTag < 1 || dotTag > 6) return;
  const int e = 1 << (dotTag - 1);
  const int f = e <= 8 ? 1 : e / 8;
  const int across = area.Width() / e, down = area.Height() / e;
  // Whole cells only: the columns and rows left over stay as they are.
  ForEachAreaRow(Bounds(area.Left, area.Top, across * e, down * e), [&](int y) {
    const int j = (y - area.Top) / e;
    std::uint8_t* p = PixelAt(picture, area.Left, y);
    for (int i = 0; i < across; ++i) {
      const int s = e * (i + j) / f;
      const std::uint8_t red = Band(((s + 16) % 48) - 16), green = Band((s % 48) - 16), blue = Band((s % 48) - 32);
      for (int x = 0; x < e; ++x, p += 3) {
        p[0] ^= blue;
        p[1] ^= green;
        p[2] ^= red;
      }
    }
  });
}

void ColourMask(TBitmap& picture) {
  if (picture.Empty()) return;
  const std::uint8_t* key = picture.ScanLine(0);
  const std::uint8_t b = key[0], g = key[1], r = key[2];
  TBitmap mask(picture.Width(), picture.Height(), TPixelFormat::pf1bit);
  const TRGBQuad blackWhite[2] = {QuadOf(clBlack), QuadOf(clWhite)};
  mask.SetPalette(blackWhite);
  for (int y = 0; y < picture.Height(); ++y) {
    const std::uint8_t* p = picture.ScanLine(y);
    std::uint8_t* out = mask.ScanLine(y);
    std::memset(out, 0, mask.RowBytes());
    for (int x = 0; x < picture.Width(); ++x, p += 3)
      if (p[0] == b && p[1] == g && p[2] == r) out[x / 8] |= std::uint8_t(0x80 >> (x % 8));
  }
  picture = std::move(mask);
}

namespace {

using K = TFilterCode;

constexpr TTrueColourFilter kMaskFilters[] = {
    {K::ColourMask, {"ColourMask1", "指定色のマスク作成"}, [](TBitmap& p, const TFilterArguments&) { ColourMask(p); },
     false},
    {K::VerticalGlass, {"VerticalGlass1", "縦ガラス処理"},
     [](TBitmap& p, const TFilterArguments& a) { VerticalGlass(p, a.Area); }},
    {K::HorizontalGlass, {"HorizontalGlass1", "横ガラス処理"},
     [](TBitmap& p, const TFilterArguments& a) { HorizontalGlass(p, a.Area); }},
    {K::WinMask, {"WinMask1", "Ｗｉｎマスク"}, [](TBitmap& p, const TFilterArguments& a) { WinMask(p, a.Area); }},
    {K::FLMask, {"FLMask1", "ＦＬマスク"}, [](TBitmap& p, const TFilterArguments& a) { FLMask(p, a.Area); }},
    {K::ColourChange, {"ColourChangeMask1", "色変化"},
     [](TBitmap& p, const TFilterArguments& a) { ColourChange(p, a.Area); }},
    // The submenu's items pass their Tag, the dot size 2^(step - 1).
    {K::RainbowMask, {"RainbowMask1", "レインボウマスク", TFilterDialogKind::None, {{{"dot size step", 1, 6, 1}}}},
     [](TBitmap& p, const TFilterArguments& a) { RainbowMask(p, a.Area, a.Parameter); }},
};

}  // namespace

TFilterFamily MaskFilterFamily() { return {kMaskFilters, {}}; }

}  // namespace pxv
