#include "support/pictures.h"

#include <random>

namespace pxv::test {

TBitmap Filled(int width, int height, TPixelFormat format, TColor colour) {
  TBitmap picture(width, height, format);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.SetPixel(x, y, colour);
  return picture;
}

TBitmap Filled(int width, int height, TColor colour) {
  return Filled(width, height, TPixelFormat::pf24bit, colour);
}

TBitmap Grey(int width, int height, std::uint8_t value) {
  return Filled(width, height, RGB(value, value, value));
}

TBitmap Gradient(int width, int height, TPixelFormat format) {
  TBitmap picture(width, height, TPixelFormat::pf24bit);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = picture.ScanLine(y) + 3 * x;
      p[0] = std::uint8_t(40 + x * 180 / width);
      p[1] = std::uint8_t(30 + y * 190 / height);
      p[2] = 90;
    }
  if (format != TPixelFormat::pf24bit) picture.SetPixelFormat(format);
  return picture;
}

TBitmap Noise(int width, int height, unsigned seed) {
  TBitmap picture(width, height, TPixelFormat::pf24bit);
  std::mt19937 random(seed);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = picture.ScanLine(y);
    for (int i = 0; i < width * 3; ++i) row[i] = std::uint8_t(random());
  }
  return picture;
}

TBitmap HundredColours(int width, int height, int run) {
  TBitmap picture(width, height, TPixelFormat::pf24bit);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int i = (x / run + width / run * y) % 100, cell = i / 2;
      picture.SetPixel(x, y, RGB(std::uint8_t(cell % 10 * 24), std::uint8_t(i % 2), std::uint8_t(cell / 10 * 40)));
    }
  return picture;
}

std::set<TColor> ColoursOf(const TBitmap& picture) {
  std::set<TColor> colours;
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) colours.insert(picture.GetPixel(x, y));
  return colours;
}

bool SamePixels(const TBitmap& a, const TBitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.GetPixel(x, y) != b.GetPixel(x, y)) return false;
  return true;
}

std::vector<std::uint8_t> PixelBytes(const TBitmap& picture) {
  std::vector<std::uint8_t> bytes;
  const std::size_t rowBytes = (std::size_t(picture.Width()) * std::size_t(picture.BitCount()) + 7) / 8;
  for (int y = 0; y < picture.Height(); ++y) {
    const std::uint8_t* row = picture.ScanLine(y);
    bytes.insert(bytes.end(), row, row + rowBytes);
  }
  return bytes;
}

}  // namespace pxv::test
