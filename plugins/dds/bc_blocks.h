#pragma once
// The block compressions of DDS files: each 4 × 4 block decoded on its own
// into red, green, blue and alpha, pixels row by row.
#include <array>
#include <cstdint>

namespace pxv::spi {

using TTexels = std::array<std::uint8_t, 16 * 4>;

// BC1 (DXT1) colour, 8 bytes. Its 3-colour mode (first endpoint not above the
// second) has black with alpha 0 as the fourth colour; BC2 and BC3 use the
// 4-colour mode only (fourColourOnly).
void DecodeBC1(const std::uint8_t* block, TTexels& out, bool fourColourOnly = false);
// BC2 (DXT3), 16 bytes: explicit 4-bit alpha, then a BC1 colour block.
void DecodeBC2(const std::uint8_t* block, TTexels& out);
// BC3 (DXT5), 16 bytes: an interpolated alpha block, then a BC1 colour block.
void DecodeBC3(const std::uint8_t* block, TTexels& out);
// BC4, 8 bytes: one interpolated channel, shown as grey.
void DecodeBC4(const std::uint8_t* block, TTexels& out);
// BC5, 16 bytes: two interpolated channels, red and green (blue 0).
void DecodeBC5(const std::uint8_t* block, TTexels& out);
// BC7, 16 bytes: the eight modes of partitioned, interpolated colour.
void DecodeBC7(const std::uint8_t* block, TTexels& out);

}  // namespace pxv::spi
