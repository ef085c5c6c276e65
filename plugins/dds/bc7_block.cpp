// BC7: a block is one of eight modes, told by the lowest set bit of its first
// byte. A mode splits the 16 pixels into one to three subsets by a partition
// table, gives each subset two endpoints (quantised, with optional P-bits
// shared with the other channels) and each pixel an index of 2 to 4 bits that
// weights between them; modes 4 and 5 index colour and alpha apart and may
// rotate alpha into a colour channel. A block with no mode bit decodes as
// transparent black.
#include "plugins/dds/bc_blocks.h"

#include <algorithm>

namespace pxv::spi {
namespace {

struct TMode {
  int Subsets, PartitionBits, RotationBits, IndexSelectionBits, ColourBits, AlphaBits;
  int EndpointPBits, SharedPBits, IndexBits, SecondaryIndexBits;
};

constexpr TMode kModes[8] = {
    {3, 4, 0, 0, 4, 0, 1, 0, 3, 0}, {2, 6, 0, 0, 6, 0, 0, 1, 3, 0}, {3, 6, 0, 0, 5, 0, 0, 0, 2, 0},
    {2, 6, 0, 0, 7, 0, 1, 0, 2, 0}, {1, 0, 2, 1, 5, 6, 0, 0, 2, 3}, {1, 0, 2, 0, 7, 8, 0, 0, 2, 2},
    {1, 0, 0, 0, 7, 7, 1, 0, 4, 0}, {2, 6, 0, 0, 5, 5, 1, 0, 2, 0},
};

// Two subsets: bit i of the entry is pixel i's subset.
constexpr std::uint16_t kPartitions2[64] = {
    0xCCCC, 0x8888, 0xEEEE, 0xECC8, 0xC880, 0xFEEC, 0xFEC8, 0xEC80, 0xC800, 0xFFEC, 0xFE80, 0xE800, 0xFFE8,
    0xFF00, 0xFFF0, 0xF000, 0xF710, 0x008E, 0x7100, 0x08CE, 0x008C, 0x7310, 0x3100, 0x8CCE, 0x088C, 0x3110,
    0x6666, 0x366C, 0x17E8, 0x0FF0, 0x718E, 0x399C, 0xAAAA, 0xF0F0, 0x5A5A, 0x33CC, 0x3C3C, 0x55AA, 0x9696,
    0xA55A, 0x73CE, 0x13C8, 0x324C, 0x3BDC, 0x6996, 0xC33C, 0x9966, 0x0660, 0x0272, 0x04E4, 0x4E40, 0x2720,
    0xC936, 0x936C, 0x39C6, 0x639C, 0x9336, 0x9CC6, 0x817E, 0xE718, 0xCCF0, 0x0FCC, 0x7744, 0xEE22,
};

// Three subsets: pixel i's subset, row by row.
constexpr std::uint8_t kPartitions3[64][16] = {
    {0, 0, 1, 1, 0, 0, 1, 1, 0, 2, 2, 1, 2, 2, 2, 2}, {0, 0, 0, 1, 0, 0, 1, 1, 2, 2, 1, 1, 2, 2, 2, 1},
    {0, 0, 0, 0, 2, 0, 0, 1, 2, 2, 1, 1, 2, 2, 1, 1}, {0, 2, 2, 2, 0, 0, 2, 2, 0, 0, 1, 1, 0, 1, 1, 1},
    {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 2, 2, 1, 1, 2, 2}, {0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 2, 2, 0, 0, 2, 2},
    {0, 0, 2, 2, 0, 0, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1}, {0, 0, 1, 1, 0, 0, 1, 1, 2, 2, 1, 1, 2, 2, 1, 1},
    {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2}, {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2},
    {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2}, {0, 0, 1, 2, 0, 0, 1, 2, 0, 0, 1, 2, 0, 0, 1, 2},
    {0, 1, 1, 2, 0, 1, 1, 2, 0, 1, 1, 2, 0, 1, 1, 2}, {0, 1, 2, 2, 0, 1, 2, 2, 0, 1, 2, 2, 0, 1, 2, 2},
    {0, 0, 1, 1, 0, 1, 1, 2, 1, 1, 2, 2, 1, 2, 2, 2}, {0, 0, 1, 1, 2, 0, 0, 1, 2, 2, 0, 0, 2, 2, 2, 0},
    {0, 0, 0, 1, 0, 0, 1, 1, 0, 1, 1, 2, 1, 1, 2, 2}, {0, 1, 1, 1, 0, 0, 1, 1, 2, 0, 0, 1, 2, 2, 0, 0},
    {0, 0, 0, 0, 1, 1, 2, 2, 1, 1, 2, 2, 1, 1, 2, 2}, {0, 0, 2, 2, 0, 0, 2, 2, 0, 0, 2, 2, 1, 1, 1, 1},
    {0, 1, 1, 1, 0, 1, 1, 1, 0, 2, 2, 2, 0, 2, 2, 2}, {0, 0, 0, 1, 0, 0, 0, 1, 2, 2, 2, 1, 2, 2, 2, 1},
    {0, 0, 0, 0, 0, 0, 1, 1, 0, 1, 2, 2, 0, 1, 2, 2}, {0, 0, 0, 0, 1, 1, 0, 0, 2, 2, 1, 0, 2, 2, 1, 0},
    {0, 1, 2, 2, 0, 1, 2, 2, 0, 0, 1, 1, 0, 0, 0, 0}, {0, 0, 1, 2, 0, 0, 1, 2, 1, 1, 2, 2, 2, 2, 2, 2},
    {0, 1, 1, 0, 1, 2, 2, 1, 1, 2, 2, 1, 0, 1, 1, 0}, {0, 0, 0, 0, 0, 1, 1, 0, 1, 2, 2, 1, 1, 2, 2, 1},
    {0, 0, 2, 2, 1, 1, 0, 2, 1, 1, 0, 2, 0, 0, 2, 2}, {0, 1, 1, 0, 0, 1, 1, 0, 2, 0, 0, 2, 2, 2, 2, 2},
    {0, 0, 1, 1, 0, 1, 2, 2, 0, 1, 2, 2, 0, 0, 1, 1}, {0, 0, 0, 0, 2, 0, 0, 0, 2, 2, 1, 1, 2, 2, 2, 1},
    {0, 0, 0, 0, 0, 0, 0, 2, 1, 1, 2, 2, 1, 2, 2, 2}, {0, 2, 2, 2, 0, 0, 2, 2, 0, 0, 1, 2, 0, 0, 1, 1},
    {0, 0, 1, 1, 0, 0, 1, 2, 0, 0, 2, 2, 0, 2, 2, 2}, {0, 1, 2, 0, 0, 1, 2, 0, 0, 1, 2, 0, 0, 1, 2, 0},
    {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 0, 0, 0, 0}, {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0},
    {0, 1, 2, 0, 2, 0, 1, 2, 1, 2, 0, 1, 0, 1, 2, 0}, {0, 0, 1, 1, 2, 2, 0, 0, 1, 1, 2, 2, 0, 0, 1, 1},
    {0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 0, 0, 0, 0, 1, 1}, {0, 1, 0, 1, 0, 1, 0, 1, 2, 2, 2, 2, 2, 2, 2, 2},
    {0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 2, 1, 2, 1, 2, 1}, {0, 0, 2, 2, 1, 1, 2, 2, 0, 0, 2, 2, 1, 1, 2, 2},
    {0, 0, 2, 2, 0, 0, 1, 1, 0, 0, 2, 2, 0, 0, 1, 1}, {0, 2, 2, 0, 1, 2, 2, 1, 0, 2, 2, 0, 1, 2, 2, 1},
    {0, 1, 0, 1, 2, 2, 2, 2, 2, 2, 2, 2, 0, 1, 0, 1}, {0, 0, 0, 0, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1},
    {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 2, 2, 2, 2}, {0, 2, 2, 2, 0, 1, 1, 1, 0, 2, 2, 2, 0, 1, 1, 1},
    {0, 0, 0, 2, 1, 1, 1, 2, 0, 0, 0, 2, 1, 1, 1, 2}, {0, 0, 0, 0, 2, 1, 1, 2, 2, 1, 1, 2, 2, 1, 1, 2},
    {0, 2, 2, 2, 0, 1, 1, 1, 0, 1, 1, 1, 0, 2, 2, 2}, {0, 0, 0, 2, 1, 1, 1, 2, 1, 1, 1, 2, 0, 0, 0, 2},
    {0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 2, 2, 2, 2}, {0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 1, 2, 2, 1, 1, 2},
    {0, 1, 1, 0, 0, 1, 1, 0, 2, 2, 2, 2, 2, 2, 2, 2}, {0, 0, 2, 2, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 2, 2},
    {0, 0, 2, 2, 1, 1, 2, 2, 1, 1, 2, 2, 0, 0, 2, 2}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 1, 2},
    {0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 1}, {0, 2, 2, 2, 1, 2, 2, 2, 0, 2, 2, 2, 1, 2, 2, 2},
    {0, 1, 0, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, {0, 1, 1, 1, 2, 0, 1, 1, 2, 2, 0, 1, 2, 2, 2, 0},
};

// The pixel whose index drops its top bit: pixel 0 for the first subset, these
// for the others.
constexpr std::uint8_t kAnchor2[64] = {
    15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 2,  8, 2,  2, 8,
    8,  15, 2,  8,  2,  2,  8,  8,  2,  2,  15, 15, 6,  8,  2,  8,  15, 15, 2, 8,  2, 2,
    2,  15, 15, 6,  6,  2,  6,  8,  15, 15, 2,  2,  15, 15, 15, 15, 15, 2,  2, 15,
};
constexpr std::uint8_t kAnchor3Second[64] = {
    3, 3,  15, 15, 8, 3,  15, 15, 8,  8,  6,  6,  6,  5,  3,  3,  3,  3,  8,  15, 3,  3,
    6, 10, 5,  8,  8, 6,  8,  5,  15, 15, 8,  15, 3,  5,  6,  10, 8,  15, 15, 3,  15, 5,
    15, 15, 15, 15, 3, 15, 5,  5,  5,  8,  5,  10, 5,  10, 8,  13, 15, 12, 3,  3,
};
constexpr std::uint8_t kAnchor3Third[64] = {
    15, 8,  8,  3,  15, 15, 3,  8,  15, 15, 15, 15, 15, 15, 15, 8,  15, 8,  15, 3,  15, 8,
    15, 8,  3,  15, 6,  10, 15, 15, 10, 8,  15, 3,  15, 10, 10, 8,  9,  10, 6,  15, 8,  15,
    3,  6,  6,  8,  15, 3,  15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 3,  15, 15, 8,
};

constexpr std::uint8_t kWeights2[4] = {0, 21, 43, 64};
constexpr std::uint8_t kWeights3[8] = {0, 9, 18, 27, 37, 46, 55, 64};
constexpr std::uint8_t kWeights4[16] = {0, 4, 9, 13, 17, 21, 26, 30, 34, 38, 43, 47, 51, 55, 60, 64};

// The block's 128 bits, read from the lowest.
class TBits {
 public:
  explicit TBits(const std::uint8_t* block) : block_(block) {}
  int Take(int count) {
    int value = 0;
    for (int i = 0; i < count; ++i, ++at_) value |= ((block_[at_ / 8] >> (at_ % 8)) & 1) << i;
    return value;
  }

 private:
  const std::uint8_t* block_;
  int at_ = 0;
};

int SubsetOf(const TMode& mode, int partition, int pixel) {
  if (mode.Subsets == 2) return (kPartitions2[partition] >> pixel) & 1;
  if (mode.Subsets == 3) return kPartitions3[partition][pixel];
  return 0;
}

bool IsAnchor(const TMode& mode, int partition, int pixel) {
  if (pixel == 0) return true;
  if (mode.Subsets == 2) return pixel == kAnchor2[partition];
  if (mode.Subsets == 3) return pixel == kAnchor3Second[partition] || pixel == kAnchor3Third[partition];
  return false;
}

std::uint8_t Interpolate(int e0, int e1, int index, int bits) {
  const int w = bits == 2 ? kWeights2[index] : bits == 3 ? kWeights3[index] : kWeights4[index];
  return std::uint8_t(((64 - w) * e0 + w * e1 + 32) >> 6);
}

// Endpoints as stored (bits wide) to 8 bits: the top bits repeated below.
int Unquantise(int value, int bits) { return (value << (8 - bits)) | (value >> (2 * bits - 8)); }

}  // namespace

void DecodeBC7(const std::uint8_t* block, TTexels& out) {
  int modeIndex = 0;
  while (modeIndex < 8 && !(block[0] >> modeIndex & 1)) ++modeIndex;
  if (modeIndex == 8) {
    out.fill(0);
    return;
  }
  const TMode& mode = kModes[modeIndex];
  TBits bits(block);
  bits.Take(modeIndex + 1);
  const int partition = bits.Take(mode.PartitionBits);
  const int rotation = bits.Take(mode.RotationBits);
  const int indexSelection = bits.Take(mode.IndexSelectionBits);

  // endpoints[subset * 2 + end][channel], channels red, green, blue, alpha.
  int endpoints[6][4] = {};
  const int ends = 2 * mode.Subsets;
  for (int channel = 0; channel < 3; ++channel)
    for (int e = 0; e < ends; ++e) endpoints[e][channel] = bits.Take(mode.ColourBits);
  for (int e = 0; e < ends; ++e) endpoints[e][3] = mode.AlphaBits ? bits.Take(mode.AlphaBits) : 255;

  int colourBits = mode.ColourBits, alphaBits = mode.AlphaBits;
  if (mode.EndpointPBits || mode.SharedPBits) {
    int pBits[6];
    if (mode.EndpointPBits) {
      for (int e = 0; e < ends; ++e) pBits[e] = bits.Take(1);
    } else {
      for (int s = 0; s < mode.Subsets; ++s) pBits[2 * s] = pBits[2 * s + 1] = bits.Take(1);
    }
    for (int e = 0; e < ends; ++e)
      for (int channel = 0; channel < 4; ++channel)
        if (channel < 3 || alphaBits) endpoints[e][channel] = endpoints[e][channel] << 1 | pBits[e];
    ++colourBits;
    if (alphaBits) ++alphaBits;
  }
  for (int e = 0; e < ends; ++e) {
    for (int channel = 0; channel < 3; ++channel) endpoints[e][channel] = Unquantise(endpoints[e][channel], colourBits);
    if (alphaBits) endpoints[e][3] = Unquantise(endpoints[e][3], alphaBits);
  }

  int indices[16], secondary[16] = {};
  for (int i = 0; i < 16; ++i)
    indices[i] = bits.Take(mode.IndexBits - (IsAnchor(mode, partition, i) ? 1 : 0));
  if (mode.SecondaryIndexBits)
    for (int i = 0; i < 16; ++i) secondary[i] = bits.Take(mode.SecondaryIndexBits - (i == 0 ? 1 : 0));

  for (int i = 0; i < 16; ++i) {
    const int* e0 = endpoints[2 * SubsetOf(mode, partition, i)];
    const int* e1 = e0 + 4;
    int colourIndex = indices[i], colourIndexBits = mode.IndexBits;
    int alphaIndex = indices[i], alphaIndexBits = mode.IndexBits;
    if (mode.SecondaryIndexBits) {
      alphaIndex = secondary[i];
      alphaIndexBits = mode.SecondaryIndexBits;
      if (indexSelection) {
        std::swap(colourIndex, alphaIndex);
        std::swap(colourIndexBits, alphaIndexBits);
      }
    }
    std::uint8_t* texel = out.data() + 4 * i;
    for (int channel = 0; channel < 3; ++channel)
      texel[channel] = Interpolate(e0[channel], e1[channel], colourIndex, colourIndexBits);
    texel[3] = Interpolate(e0[3], e1[3], alphaIndex, alphaIndexBits);
    if (rotation) std::swap(texel[3], texel[rotation - 1]);
  }
}

}  // namespace pxv::spi
