// Blocks of the DDS reader built bit by bit from the format's definition, with
// the colours worked out by hand; the files of every format are compared with
// an independent decoder in shipped_plugins_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugins/dds/bc_blocks.h"
#include "plugins/dds/dds_decoder.h"

namespace pxv::spi {
namespace {

// Fields written from the block's lowest bit up.
class TBlockWriter {
 public:
  TBlockWriter& Put(std::uint32_t value, int bits) {
    for (int i = 0; i < bits; ++i, ++at_) block_[std::size_t(at_ / 8)] |= std::uint8_t((value >> i & 1) << (at_ % 8));
    return *this;
  }
  const std::uint8_t* Data() {
    EXPECT_EQ(at_, 128);
    return block_.data();
  }

 private:
  std::array<std::uint8_t, 16> block_{};
  int at_ = 0;
};

std::array<int, 4> Texel(const TTexels& t, int i) { return {t[4 * i], t[4 * i + 1], t[4 * i + 2], t[4 * i + 3]}; }

TEST(BC7Block, ModeSixEndpointsTakeTheirPBits) {
  TBlockWriter block;
  block.Put(0x40, 7);                                       // mode 6
  for (std::uint32_t v : {127, 0, 0, 127, 64, 64, 127, 127}) block.Put(v, 7);  // R0 R1 G0 G1 B0 B1 A0 A1
  block.Put(1, 1).Put(0, 1);                                // P-bits of endpoints 0 and 1
  block.Put(0, 3);                                          // pixel 0, the anchor: one bit fewer
  for (int i = 1; i < 15; ++i) block.Put(7, 4);
  block.Put(15, 4);
  TTexels out;
  DecodeBC7(block.Data(), out);
  // Endpoint 0 is (255, 1, 129, 255) with its P-bit, endpoint 1 (0, 254, 128, 254).
  EXPECT_EQ(Texel(out, 0), (std::array<int, 4>{255, 1, 129, 255}));
  EXPECT_EQ(Texel(out, 15), (std::array<int, 4>{0, 254, 128, 254}));
  // Index 7, weight 30 of 64: red (34 * 255 + 30 * 0 + 32) >> 6 = 135.
  EXPECT_EQ(Texel(out, 5), (std::array<int, 4>{135, 120, 129, 255}));
}

TEST(BC7Block, ModeFiveRotatesAlphaIntoRed) {
  TBlockWriter block;
  block.Put(0x20, 6).Put(1, 2);                             // mode 5, rotation 1: alpha and red swap
  for (std::uint32_t v : {127, 0, 0, 0, 0, 0}) block.Put(v, 7);
  block.Put(0, 8).Put(255, 8);                              // alpha endpoints
  block.Put(0, 1);                                          // colour indices: all 0
  for (int i = 1; i < 16; ++i) block.Put(0, 2);
  block.Put(1, 1);                                          // alpha indices: all 1 (weight 21)
  for (int i = 1; i < 16; ++i) block.Put(1, 2);
  TTexels out;
  DecodeBC7(block.Data(), out);
  // Alpha (21 * 255 + 32) >> 6 = 84 becomes red; red 255 becomes alpha.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(Texel(out, i), (std::array<int, 4>{84, 0, 0, 255})) << i;
}

TEST(BC7Block, NoModeBitIsTransparentBlack) {
  std::uint8_t block[16] = {0, 0xFF, 0xFF, 0xFF};
  TTexels out;
  out.fill(9);
  DecodeBC7(block, out);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(Texel(out, i), (std::array<int, 4>{0, 0, 0, 0}));
}

TEST(BC4Block, SixLevelModeEndsInBlackAndWhite) {
  // Endpoints 10 and 200 (first not above second): levels 10, 200, 48, 86, 124, 162, 0, 255.
  std::uint8_t block[8] = {10, 200};
  std::uint64_t indices = 0;
  for (int i = 0; i < 16; ++i) indices |= std::uint64_t(i % 8) << (3 * i);
  for (int i = 0; i < 6; ++i) block[2 + i] = std::uint8_t(indices >> (8 * i));
  TTexels out;
  DecodeBC4(block, out);
  const int levels[8] = {10, 200, 48, 86, 124, 162, 0, 255};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(Texel(out, i), (std::array<int, 4>{levels[i % 8], levels[i % 8], levels[i % 8], 255}));
}

std::vector<std::uint8_t> DX10File(std::uint32_t format, std::uint32_t width, std::uint32_t height, std::size_t data) {
  std::vector<std::uint8_t> file(148 + data, 0);
  auto put = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) file[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
  };
  std::copy_n("DDS ", 4, file.begin());
  put(4, 124);
  put(12, height);
  put(16, width);
  put(76, 32);
  put(80, 4);
  std::copy_n("DX10", 4, file.begin() + 84);
  put(128, format);
  return file;
}

std::string Refusal(const std::vector<std::uint8_t>& file) {
  try {
    DecodeDDS(file);
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(decoded)";
}

TEST(DDSFile, RefusesWhatItCannotShowWithAReason) {
  EXPECT_EQ(Refusal(DX10File(95, 4, 4, 16)), "BC6H (floating-point) DDS pictures are not read");
  EXPECT_EQ(Refusal(DX10File(2, 4, 4, 256)), "DDS DXGI format 2 is not read");
  // 40000 x 40000 BC7 needs 100 million blocks; 16 bytes are there.
  EXPECT_EQ(Refusal(DX10File(98, 40000, 40000, 16)), "File too short for a 40000 x 40000 picture");
  EXPECT_EQ(Refusal(DX10File(98, 4, 4, 16)), "(decoded)");
}

}  // namespace
}  // namespace pxv::spi
