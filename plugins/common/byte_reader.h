#pragma once
// Fields of a file in memory, read only where they exist: little-endian, and
// big-endian (the Be forms).
#include <cstdint>
#include <span>

#include "plugins/common/spi_blocks.h"

namespace pxv::spi {

inline std::uint32_t U8(std::span<const std::uint8_t> d, std::size_t at) {
  if (at >= d.size()) throw EBrokenData("data ends early");
  return d[at];
}
inline std::uint32_t U16(std::span<const std::uint8_t> d, std::size_t at) { return U8(d, at) | U8(d, at + 1) << 8; }
inline std::uint32_t U32(std::span<const std::uint8_t> d, std::size_t at) {
  return U16(d, at) | U16(d, at + 2) << 16;
}
inline std::uint32_t U16Be(std::span<const std::uint8_t> d, std::size_t at) { return U8(d, at) << 8 | U8(d, at + 1); }
inline std::uint32_t U32Be(std::span<const std::uint8_t> d, std::size_t at) {
  return U16Be(d, at) << 16 | U16Be(d, at + 2);
}

// The bytes from `at` to the end, empty when `at` lies beyond it.
inline std::span<const std::uint8_t> From(std::span<const std::uint8_t> d, std::uint64_t at) {
  return at < d.size() ? d.subspan(std::size_t(at)) : std::span<const std::uint8_t>{};
}

// Scales a channel of `bits` bits to 8 bits, as readers of these formats do:
// the top bits repeated into the low ones.
inline std::uint8_t Expand(std::uint32_t value, int bits) {
  if (bits <= 0) return 0;
  if (bits >= 8) return std::uint8_t(value >> (bits - 8));
  std::uint32_t out = 0;
  for (int shift = 8 - bits; shift > -bits; shift -= bits) out |= shift >= 0 ? value << shift : value >> -shift;
  return std::uint8_t(out);
}

}  // namespace pxv::spi
