#pragma once
// Shared body of the RLE decoder fuzz targets. The first three bytes choose the
// picture (width 1..256, height 1..64); the rest is the compressed block. A
// decoded picture that encodes again must decode back to itself.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "colour/colour_reduction_routines.h"
#include "colour/pxdib_errors.h"

namespace pxv::fuzz {

inline TDIBImage DecodeRle(const TDIBImage& image, int bits) {
  return bits == 8 ? Convert8BitRLETo8BitRGB(image, false) : Convert4BitRLETo4BitRGB(image, false);
}

inline int FuzzRleDecoder(const std::uint8_t* data, std::size_t size, int bits) {
  if (size < 3) return 0;
  TDIBImage image;
  image.Header.biWidth = 1 + (data[0] | (data[1] & 1) << 8) % 256;
  image.Header.biHeight = 1 + data[2] % 64;
  image.Header.biBitCount = std::uint16_t(bits);
  image.Header.biCompression = bits == 8 ? BI_RLE8 : BI_RLE4;
  image.Pixels = TPixelBlock(size - 3, false);
  if (size > 3) std::memcpy(image.Pixels.Data(), data + 3, size - 3);
  TDIBImage plain;
  try {
    plain = DecodeRle(image, bits);
  } catch (const EPxDIBInvalidDIB&) {
    return 0;
  }
  if (plain.Pixels.Size() != std::size_t(image.Header.biHeight) * DIBRowBytes(image.Header.biWidth, bits)) std::abort();
  // Pad nibbles and pad bytes are not pixels; the encoder reads whole bytes.
  TDIBImage again;
  try {
    again = DecodeRle(bits == 8 ? Convert8BitRGBTo8BitRLE(plain, false) : Convert4BitRGBTo4BitRLE(plain, false), bits);
  } catch (const EPxDIBCompressionFailed&) {
    return 0;
  }
  if (std::memcmp(again.Pixels.Data(), plain.Pixels.Data(), plain.Pixels.Size()) != 0) std::abort();
  return 0;
}

}  // namespace pxv::fuzz
