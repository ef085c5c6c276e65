#include "filters/geometry_filters.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "filters/filter_budget.h"
#include "filters/filter_families.h"
#include "filters/pixel_loops.h"
#include "filters/true_canvas.h"
#include "platform/stretch.h"

namespace pxv {
namespace {

struct TPixel24 {
  std::uint8_t Bytes[3];
};
static_assert(sizeof(TPixel24) == 3);

}  // namespace

void MirrorRows(TBitmap& picture) {
  const int width = picture.Width();
  ParallelFor(std::size_t(picture.Height()), kFilterRowsPerBand, [&](std::size_t begin, std::size_t end) {
    for (std::size_t y = begin; y < end; ++y) {
      auto* row = reinterpret_cast<TPixel24*>(picture.ScanLine(int(y)));
      std::reverse(row, row + width);
    }
  });
}

void FlipRows(TBitmap& picture) {
  const int height = picture.Height();
  const std::size_t bytes = 3 * std::size_t(picture.Width());
  // Pairs of rows swapped through a small buffer of each band's own.
  ParallelFor(std::size_t(height / 2), kFilterRowsPerBand, [&](std::size_t begin, std::size_t end) {
    std::vector<std::uint8_t> buffer(bytes);
    for (std::size_t y = begin; y < end; ++y) {
      std::uint8_t* top = picture.ScanLine(int(y));
      std::uint8_t* bottom = picture.ScanLine(height - 1 - int(y));
      std::memcpy(buffer.data(), top, bytes);
      std::memcpy(top, bottom, bytes);
      std::memcpy(bottom, buffer.data(), bytes);
    }
  });
}

long long ScaledSize(int size, int percent) {
  return static_cast<long long>(double(size) * double(percent) / 100.0);
}

void ScalePicture(TBitmap& picture, int percent) {
  const long long width = ScaledSize(picture.Width(), percent);
  const long long height = ScaledSize(picture.Height(), percent);
  // Only 200 and 400 per cent grow a side, and then neither side is 0: a side
  // past INT_MAX is refused here with its pixels. A result that no filter
  // could work on afterwards is refused too.
  CheckFilterRunFits(std::uint64_t(width), std::uint64_t(height), BitsPerPixel(TPixelFormat::pfDevice),
                     kWidestFilterBits);
  TBitmap scaled(int(width), int(height), TPixelFormat::pfDevice);
  StretchNearest(picture, Rect(0, 0, picture.Width(), picture.Height()), scaled, Rect(0, 0, int(width), int(height)));
  picture = std::move(scaled);
}

void CutToArea(TBitmap& picture, const TRect& area) {
  TBitmap cut(area.Width(), area.Height(), picture.PixelFormat());
  cut.SetPalette(picture.Palette());
  const int bits = picture.BitCount();
  if (bits % 8 == 0 || bits == 15) {
    const std::size_t pixelBytes = std::size_t(bits == 15 ? 2 : bits / 8);
    for (int y = 0; y < area.Height(); ++y)
      std::memcpy(cut.ScanLine(y), picture.ScanLine(area.Top + y) + pixelBytes * std::size_t(area.Left),
                  pixelBytes * std::size_t(area.Width()));
  } else {
    // Pixels of 1 and 4 bits may start inside a byte.
    for (int y = 0; y < area.Height(); ++y)
      for (int x = 0; x < area.Width(); ++x) cut.SetIndex(x, y, picture.GetIndex(area.Left + x, area.Top + y));
  }
  picture = std::move(cut);
}

namespace {

constexpr TSurfaceFilter kGeometrySurfaceFilters[] = {
    {TFilterCode::Mirror, {"Mirror1", "ミラー"}, [](TTC& s, const TSurfaceArguments&) { s.MirrorX(); },
     [](TBitmap& p, const TSurfaceArguments&) { MirrorRows(p); }},
    {TFilterCode::UpsideDown, {"UpsideDown1", "上下反転"}, [](TTC& s, const TSurfaceArguments&) { s.FlipY(); },
     [](TBitmap& p, const TSurfaceArguments&) { FlipRows(p); }},
};

}  // namespace

TFilterFamily GeometryFilterFamily() { return {{}, kGeometrySurfaceFilters}; }

}  // namespace pxv
