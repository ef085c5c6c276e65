#include "plugins/dds/bc_blocks.h"

#include "plugins/common/byte_reader.h"

namespace pxv::spi {
namespace {

struct TRGB {
  int R, G, B;
};

TRGB From565(std::uint32_t c) {
  return {int(Expand(c >> 11, 5)), int(Expand((c >> 5) & 63, 6)), int(Expand(c & 31, 5))};
}

// The eight values of an interpolated 8-bit channel (BC3's alpha, BC4, BC5):
// six steps between the endpoints, or four and then 0 and 255.
void ChannelLevels(std::uint8_t first, std::uint8_t second, std::uint8_t (&levels)[8]) {
  const int a = first, b = second;
  levels[0] = first;
  levels[1] = second;
  if (a > b) {
    for (int i = 1; i <= 6; ++i) levels[i + 1] = std::uint8_t(((7 - i) * a + i * b) / 7);
  } else {
    for (int i = 1; i <= 4; ++i) levels[i + 1] = std::uint8_t(((5 - i) * a + i * b) / 5);
    levels[6] = 0;
    levels[7] = 255;
  }
}

// One interpolated channel block (8 bytes) into channel `channel` of out.
void DecodeChannel(const std::uint8_t* block, TTexels& out, int channel) {
  std::uint8_t levels[8];
  ChannelLevels(block[0], block[1], levels);
  std::uint64_t indices = 0;
  for (int i = 0; i < 6; ++i) indices |= std::uint64_t(block[2 + i]) << (8 * i);
  for (int i = 0; i < 16; ++i) out[std::size_t(4 * i + channel)] = levels[(indices >> (3 * i)) & 7];
}

}  // namespace

void DecodeBC1(const std::uint8_t* block, TTexels& out, bool fourColourOnly) {
  const std::uint32_t c0 = block[0] | block[1] << 8, c1 = block[2] | block[3] << 8;
  const TRGB a = From565(c0), b = From565(c1);
  TRGB colours[4] = {a, b, {}, {}};
  const bool fourColours = fourColourOnly || c0 > c1;
  if (fourColours) {
    colours[2] = {(2 * a.R + b.R) / 3, (2 * a.G + b.G) / 3, (2 * a.B + b.B) / 3};
    colours[3] = {(a.R + 2 * b.R) / 3, (a.G + 2 * b.G) / 3, (a.B + 2 * b.B) / 3};
  } else {
    colours[2] = {(a.R + b.R) / 2, (a.G + b.G) / 2, (a.B + b.B) / 2};
  }
  const std::uint32_t indices = block[4] | block[5] << 8 | block[6] << 16 | std::uint32_t(block[7]) << 24;
  for (std::size_t i = 0; i < 16; ++i) {
    const std::uint32_t index = (indices >> (2 * i)) & 3;
    const TRGB& c = colours[index];
    out[4 * i] = std::uint8_t(c.R);
    out[4 * i + 1] = std::uint8_t(c.G);
    out[4 * i + 2] = std::uint8_t(c.B);
    out[4 * i + 3] = !fourColours && index == 3 ? 0 : 255;
  }
}

void DecodeBC2(const std::uint8_t* block, TTexels& out) {
  DecodeBC1(block + 8, out, true);
  for (std::size_t i = 0; i < 16; ++i) out[4 * i + 3] = Expand((block[i / 2] >> (4 * (i % 2))) & 15, 4);
}

void DecodeBC3(const std::uint8_t* block, TTexels& out) {
  DecodeBC1(block + 8, out, true);
  DecodeChannel(block, out, 3);
}

void DecodeBC4(const std::uint8_t* block, TTexels& out) {
  DecodeChannel(block, out, 0);
  for (std::size_t i = 0; i < 16; ++i) {
    out[4 * i + 1] = out[4 * i + 2] = out[4 * i];
    out[4 * i + 3] = 255;
  }
}

void DecodeBC5(const std::uint8_t* block, TTexels& out) {
  DecodeChannel(block, out, 0);
  DecodeChannel(block + 8, out, 1);
  for (std::size_t i = 0; i < 16; ++i) {
    out[4 * i + 2] = 0;
    out[4 * i + 3] = 255;
  }
}

}  // namespace pxv::spi
