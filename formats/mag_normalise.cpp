#include "formats/mag_normalise.h"

#include <array>
#include <cstring>

#include "platform/halftone_palette.h"

namespace pxv {
namespace {

// Each 1-bit pixel takes the standard colour nearest to its palette entry.
TBitmap WidenMonochrome(const TBitmap& source) {
  TBitmap result(source.Width(), source.Height(), TPixelFormat::pf4bit);
  const auto& standard = StandardPalette16();
  result.SetPalette(standard);
  std::array<std::uint8_t, 2> index{};
  for (std::size_t i = 0; i < index.size(); ++i) {
    const TRGBQuad q = i < source.Palette().size() ? source.Palette()[i] : TRGBQuad{};
    index[i] = std::uint8_t(NearestPaletteIndex(standard, q.rgbRed, q.rgbGreen, q.rgbBlue));
  }
  // One source byte (8 pixels) gives 4 target bytes.
  std::array<std::array<std::uint8_t, 4>, 256> expand{};
  for (int b = 0; b < 256; ++b)
    for (int k = 0; k < 4; ++k) {
      const int left = (b >> (7 - 2 * k)) & 1;
      const int right = (b >> (6 - 2 * k)) & 1;
      expand[b][k] = std::uint8_t(index[left] << 4 | index[right]);
    }
  const std::size_t sourceBytes = (std::size_t(source.Width()) + 7) / 8;
  const std::size_t targetBytes = (std::size_t(source.Width()) + 1) / 2;
  for (int y = 0; y < source.Height(); ++y) {
    const std::uint8_t* src = source.ScanLine(y);
    std::uint8_t* dst = result.ScanLine(y);
    for (std::size_t i = 0; i < sourceBytes; ++i) {
      const std::size_t n = std::min<std::size_t>(4, targetBytes - 4 * i);
      std::memcpy(dst + 4 * i, expand[src[i]].data(), n);
    }
  }
  return result;
}

}  // namespace

int MagWidthFor(int width, TPixelFormat format) {
  const int unit = format == TPixelFormat::pf4bit ? 8 : 4;
  return (width + unit - 1) / unit * unit;
}

TBitmap NormaliseForMag(const TBitmap& source) {
  TBitmap result;
  switch (source.PixelFormat()) {
    case TPixelFormat::pf1bit: result = WidenMonochrome(source); break;
    case TPixelFormat::pf4bit:
    case TPixelFormat::pf8bit: result = source; break;
    default:
      result = source;
      result.SetPixelFormat(TPixelFormat::pf8bit);
      break;
  }
  result.SetWidth(MagWidthFor(result.Width(), result.PixelFormat()));
  return result;
}

}  // namespace pxv
