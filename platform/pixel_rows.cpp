#include "platform/pixel_rows.h"

#include <algorithm>
#include <cstring>

namespace pxv {
namespace {

constexpr std::uint8_t Expand5(std::uint32_t v) { return std::uint8_t((v << 3) | (v >> 2)); }
constexpr std::uint8_t Expand6(std::uint32_t v) { return std::uint8_t((v << 2) | (v >> 4)); }

std::uint16_t Load16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
void Store16(std::uint8_t* p, std::uint32_t v) {
  p[0] = std::uint8_t(v);
  p[1] = std::uint8_t(v >> 8);
}

}  // namespace

std::uint32_t ReadPackedPixel(TPixelFormat format, const std::uint8_t* row, int x) {
  switch (format) {
    case TPixelFormat::pf1bit: return (row[x >> 3] >> (7 - (x & 7))) & 1u;
    case TPixelFormat::pf4bit: return (x & 1) ? row[x >> 1] & 0x0Fu : row[x >> 1] >> 4;
    case TPixelFormat::pf8bit: return row[x];
    case TPixelFormat::pf15bit:
    case TPixelFormat::pf16bit: return Load16(row + 2 * x);
    case TPixelFormat::pf24bit: {
      const std::uint8_t* p = row + 3 * x;
      return p[0] | (p[1] << 8) | (std::uint32_t(p[2]) << 16);
    }
    case TPixelFormat::pf32bit:
    case TPixelFormat::pfDevice: {
      std::uint32_t v;
      std::memcpy(&v, row + 4 * x, 4);
      return v;
    }
  }
  return 0;
}

void WritePackedPixel(TPixelFormat format, std::uint8_t* row, int x, std::uint32_t value) {
  switch (format) {
    case TPixelFormat::pf1bit: {
      const auto mask = std::uint8_t(0x80u >> (x & 7));
      row[x >> 3] = (value & 1u) ? row[x >> 3] | mask : row[x >> 3] & ~mask;
      return;
    }
    case TPixelFormat::pf4bit: {
      std::uint8_t& b = row[x >> 1];
      b = (x & 1) ? std::uint8_t((b & 0xF0) | (value & 0x0F))
                  : std::uint8_t((b & 0x0F) | ((value & 0x0F) << 4));
      return;
    }
    case TPixelFormat::pf8bit: row[x] = std::uint8_t(value); return;
    case TPixelFormat::pf15bit:
    case TPixelFormat::pf16bit: Store16(row + 2 * x, value); return;
    case TPixelFormat::pf24bit: {
      std::uint8_t* p = row + 3 * x;
      p[0] = std::uint8_t(value);
      p[1] = std::uint8_t(value >> 8);
      p[2] = std::uint8_t(value >> 16);
      return;
    }
    case TPixelFormat::pf32bit:
    case TPixelFormat::pfDevice: std::memcpy(row + 4 * x, &value, 4); return;
  }
}

PixelRowReader::PixelRowReader(TPixelFormat format, std::span<const TRGBQuad> palette)
    : format_(format), table_{} {
  for (std::size_t i = 0; i < palette.size() && i < 256; ++i) {
    table_[i] = palette[i];
    table_[i].rgbReserved = 0;
  }
}

void PixelRowReader::Read(const std::uint8_t* row, int x, int count, TRGBQuad* out) const {
  switch (format_) {
    case TPixelFormat::pf1bit:
    case TPixelFormat::pf4bit:
    case TPixelFormat::pf8bit:
      for (int i = 0; i < count; ++i) out[i] = table_[ReadPackedPixel(format_, row, x + i)];
      return;
    case TPixelFormat::pf15bit:
      for (int i = 0; i < count; ++i) {
        const std::uint32_t v = Load16(row + 2 * (x + i));
        out[i] = {Expand5(v & 31), Expand5((v >> 5) & 31), Expand5((v >> 10) & 31), 0};
      }
      return;
    case TPixelFormat::pf16bit:
      for (int i = 0; i < count; ++i) {
        const std::uint32_t v = Load16(row + 2 * (x + i));
        out[i] = {Expand5(v & 31), Expand6((v >> 5) & 63), Expand5((v >> 11) & 31), 0};
      }
      return;
    case TPixelFormat::pf24bit:
      for (int i = 0; i < count; ++i) {
        const std::uint8_t* p = row + 3 * (x + i);
        out[i] = {p[0], p[1], p[2], 0};
      }
      return;
    case TPixelFormat::pf32bit:
    case TPixelFormat::pfDevice:
      for (int i = 0; i < count; ++i) {
        const std::uint8_t* p = row + 4 * (x + i);
        out[i] = {p[0], p[1], p[2], 0};
      }
      return;
  }
}

PixelRowWriter::PixelRowWriter(TPixelFormat format, std::span<const TRGBQuad> palette)
    : format_(format) {
  if (IsPaletteFormat(format)) {
    // Only entries the depth can address are candidates.
    if (palette.empty()) palette = DefaultPalette(format);
    nearest_ = std::make_unique<TNearestColourMap>(
        palette.first(std::min(palette.size(), PaletteCapacity(format))));
  }
}

PixelRowWriter::~PixelRowWriter() = default;

void PixelRowWriter::WriteAt(const TRGBQuad* pixels, int x, int count, std::uint8_t* row) const {
  switch (format_) {
    case TPixelFormat::pf1bit:
    case TPixelFormat::pf4bit:
    case TPixelFormat::pf8bit:
      for (int i = 0; i < count; ++i) {
        const TRGBQuad& q = pixels[i];
        WritePackedPixel(format_, row, x + i, (*nearest_)(q.rgbRed, q.rgbGreen, q.rgbBlue));
      }
      return;
    case TPixelFormat::pf15bit:
      for (int i = 0; i < count; ++i) {
        const TRGBQuad& q = pixels[i];
        Store16(row + 2 * (x + i), ((q.rgbRed >> 3) << 10) | ((q.rgbGreen >> 3) << 5) | (q.rgbBlue >> 3));
      }
      return;
    case TPixelFormat::pf16bit:
      for (int i = 0; i < count; ++i) {
        const TRGBQuad& q = pixels[i];
        Store16(row + 2 * (x + i), ((q.rgbRed >> 3) << 11) | ((q.rgbGreen >> 2) << 5) | (q.rgbBlue >> 3));
      }
      return;
    case TPixelFormat::pf24bit:
      for (int i = 0; i < count; ++i) {
        std::uint8_t* p = row + 3 * (x + i);
        p[0] = pixels[i].rgbBlue;
        p[1] = pixels[i].rgbGreen;
        p[2] = pixels[i].rgbRed;
      }
      return;
    case TPixelFormat::pf32bit:
    case TPixelFormat::pfDevice:
      for (int i = 0; i < count; ++i) {
        std::uint8_t* p = row + 4 * (x + i);
        p[0] = pixels[i].rgbBlue;
        p[1] = pixels[i].rgbGreen;
        p[2] = pixels[i].rgbRed;
        p[3] = 0;
      }
      return;
  }
}

}  // namespace pxv
