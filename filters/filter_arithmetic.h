#pragma once
// The arithmetic every filter shares: the clamp of floating results to a
// channel value and the multiply table of the alpha fill.
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace pxv {

// The filters' floating formulas are evaluated in the 80-bit extended type.
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64, "Extended needs the 64-bit mantissa of x87");

// x clamped to 0..255: 255 and more give 255, anything not above 0 (NaN too)
// gives 0, the rest rounds to the nearest integer with halves to even. No
// non-finite value ever reaches the conversion to an integer.
inline std::uint8_t ClampToByte(Extended x) {
  if (x >= 255) return 255;
  if (!(x > 0)) return 0;
  // Adding 2^63 and taking it away again rounds x to an integer in the
  // processor's rounding, to nearest with halves to even (the unit in the last
  // place of 2^63 is 1 in the 64-bit mantissa): nearbyint's result without its
  // save and restore of the floating-point state, several times faster.
  constexpr Extended kRound = 0x1p63L;
  return std::uint8_t(int((x + kRound) - kRound));
}

// Entry [i][j] is floor(i × j / 255); built at compile time, so it exists
// from the program's start.
using TMultiplyTable = std::array<std::array<std::uint8_t, 256>, 256>;

constexpr TMultiplyTable BuildMultiplyTable() {
  TMultiplyTable table{};
  for (int i = 0; i < 256; ++i)
    for (int j = 0; j < 256; ++j) table[i][j] = std::uint8_t(i * j / 255);
  return table;
}

inline constexpr TMultiplyTable kMultiplyTable = BuildMultiplyTable();

// floor(x / 255) for x from 0 to 255 × 255, without a division: the same
// value as the multiply table, in a form that vector instructions compute.
constexpr std::uint16_t FloorDiv255(std::uint16_t x) { return std::uint16_t((x + 1 + (x >> 8)) >> 8); }

}  // namespace pxv
