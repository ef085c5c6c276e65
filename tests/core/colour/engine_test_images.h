#pragma once
// Small pictures for the colour-reduction engine tests, built in memory.
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "colour/colour_reduction.h"
#include "colour/colour_reduction_common.h"

namespace pxv::test {

// A zero-filled uncompressed picture; rows are bottom-up unless topDown.
inline TDIBImage MakeImage(int width, int height, int bits, bool topDown = false) {
  TDIBImage image;
  image.Header.biWidth = width;
  image.Header.biHeight = topDown ? -height : height;
  image.Header.biBitCount = std::uint16_t(bits);
  image.Header.biClrUsed = bits <= 8 ? (1u << bits) : 0;
  image.Pixels = TPixelBlock(std::size_t(height) * DIBRowBytes(width, bits), false);
  return image;
}

// A compressed picture holding exactly the given bytes.
inline TDIBImage MakeRleImage(int width, int height, int bits, const std::vector<std::uint8_t>& data) {
  TDIBImage image;
  image.Header.biWidth = width;
  image.Header.biHeight = height;
  image.Header.biBitCount = std::uint16_t(bits);
  image.Header.biCompression = bits == 8 ? BI_RLE8 : BI_RLE4;
  image.Header.biSizeImage = std::uint32_t(data.size());
  image.Header.biClrUsed = 1u << bits;
  image.Pixels = TPixelBlock(data.size(), false);
  if (!data.empty()) std::memcpy(image.Pixels.Data(), data.data(), data.size());
  return image;
}

// Pixel access by memory row.
inline int IndexAt(const TDIBImage& image, int x, int y) {
  std::vector<std::uint8_t> indices(static_cast<std::size_t>(image.Width()));
  UnpackIndices(MemoryRow(image, y), image.Header.biBitCount, image.Width(), indices.data());
  return indices[x];
}
inline void SetIndex(TDIBImage& image, int x, int y, int value) {
  std::vector<std::uint8_t> indices(static_cast<std::size_t>(image.Width()));
  UnpackIndices(MemoryRow(image, y), image.Header.biBitCount, image.Width(), indices.data());
  indices[x] = std::uint8_t(value);
  PackIndices(indices.data(), image.Header.biBitCount, image.Width(), MemoryRow(image, y));
}
inline TColor ColourAt(const TDIBImage& image, int x, int y) {
  if (image.Header.biBitCount == 24) {
    const std::uint8_t* p = MemoryRow(image, y) + 3 * x;
    return RGB(p[2], p[1], p[0]);
  }
  return ColorOf(image.Colors[IndexAt(image, x, y)]);
}
inline void SetColour(TDIBImage& image, int x, int y, TColor c) {
  std::uint8_t* p = MemoryRow(image, y) + 3 * x;
  p[0] = GetBValue(c);
  p[1] = GetGValue(c);
  p[2] = GetRValue(c);
}

inline TDIBImage MakeTrueColour(int width, int height, const std::function<TColor(int x, int y)>& colour) {
  TDIBImage image = MakeImage(width, height, 24);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) SetColour(image, x, y, colour(x, y));
  return image;
}

inline TDIBImage MakeIndexed(int width, int height, int bits, const std::function<int(int x, int y)>& index) {
  TDIBImage image = MakeImage(width, height, bits);
  std::vector<std::uint8_t> indices(static_cast<std::size_t>(width));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) indices[x] = std::uint8_t(index(x, y));
    PackIndices(indices.data(), bits, width, MemoryRow(image, y));
  }
  return image;
}

// Every pixel's colour, row by row in memory order.
inline std::vector<TColor> ColoursOf(const TDIBImage& image) {
  std::vector<TColor> colours;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) colours.push_back(ColourAt(image, x, y));
  return colours;
}

inline std::vector<std::uint8_t> BytesOf(const TDIBImage& image) {
  return std::vector<std::uint8_t>(image.Pixels.Data(), image.Pixels.Data() + image.Pixels.Size());
}

}  // namespace pxv::test
