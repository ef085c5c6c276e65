#include "platform/halftone_palette.h"

namespace pxv {
namespace {

constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
constexpr std::size_t kCacheSize = 1u << 16;

constexpr TRGBQuad Q(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return {b, g, r, 0}; }

constexpr std::array<TRGBQuad, 16> kStandard16 = {
    Q(0, 0, 0),       Q(128, 0, 0),   Q(0, 128, 0),   Q(128, 128, 0),
    Q(0, 0, 128),     Q(128, 0, 128), Q(0, 128, 128), Q(128, 128, 128),
    Q(192, 192, 192), Q(255, 0, 0),   Q(0, 255, 0),   Q(255, 255, 0),
    Q(0, 0, 255),     Q(255, 0, 255), Q(0, 255, 255), Q(255, 255, 255)};

std::array<TRGBQuad, 256> MakeHalftone() {
  std::array<TRGBQuad, 256> p{};
  for (int i = 0; i < 16; ++i) p[i] = kStandard16[i];
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b)
        p[16 + r * 36 + g * 6 + b] = Q(std::uint8_t(r * 51), std::uint8_t(g * 51), std::uint8_t(b * 51));
  for (int k = 0; k < 24; ++k) {
    const auto v = std::uint8_t(10 * (k + 1));
    p[232 + k] = Q(v, v, v);
  }
  return p;
}

}  // namespace

const std::array<TRGBQuad, 256>& HalftonePalette() {
  static const std::array<TRGBQuad, 256> palette = MakeHalftone();
  return palette;
}

const std::array<TRGBQuad, 16>& StandardPalette16() { return kStandard16; }

const std::array<TRGBQuad, 2>& BlackWhitePalette() {
  static constexpr std::array<TRGBQuad, 2> palette = {Q(0, 0, 0), Q(255, 255, 255)};
  return palette;
}

int NearestPaletteIndex(std::span<const TRGBQuad> palette, std::uint8_t r, std::uint8_t g,
                        std::uint8_t b) {
  int best = 0;
  int bestDistance = 1 << 30;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const int dr = int(palette[i].rgbRed) - r;
    const int dg = int(palette[i].rgbGreen) - g;
    const int db = int(palette[i].rgbBlue) - b;
    const int d = dr * dr + dg * dg + db * db;
    if (d < bestDistance) {
      bestDistance = d;
      best = int(i);
      if (d == 0) break;
    }
  }
  return best;
}

TNearestColourMap::TNearestColourMap(std::span<const TRGBQuad> palette)
    : palette_(palette.begin(), palette.end()), cache_(kCacheSize, kEmpty) {}

std::uint8_t TNearestColourMap::operator()(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  const std::uint32_t rgb = (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b;
  // Direct-mapped cache keyed by a mix of all three channels.
  const std::uint32_t slot = (rgb ^ (rgb >> 11) ^ (rgb >> 5)) & (kCacheSize - 1);
  const std::uint32_t entry = cache_[slot];
  if (entry != kEmpty && (entry >> 8) == rgb) return std::uint8_t(entry);
  const auto index = std::uint8_t(NearestPaletteIndex(palette_, r, g, b));
  cache_[slot] = (rgb << 8) | index;
  return index;
}

}  // namespace pxv
