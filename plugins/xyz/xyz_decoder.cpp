#include "plugins/xyz/xyz_decoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace pxv::spi {
namespace {

constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kPaletteSize = 256 * 3;

// Inflates exactly out.size() bytes; false when the stream ends or breaks first.
bool InflateExactly(std::span<const std::uint8_t> in, std::span<std::uint8_t> out) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) throw std::bad_alloc();
  z.next_in = const_cast<Bytef*>(in.data());
  std::size_t inLeft = in.size(), outDone = 0;
  int result = Z_OK;
  while (outDone < out.size() && result == Z_OK) {
    // zlib counts in 32-bit units: feed and fill in pieces.
    const uInt inPiece = uInt(std::min<std::size_t>(inLeft, 1u << 30));
    const uInt outPiece = uInt(std::min<std::size_t>(out.size() - outDone, 1u << 30));
    z.avail_in = inPiece;
    z.next_out = out.data() + outDone;
    z.avail_out = outPiece;
    result = inflate(&z, Z_NO_FLUSH);
    inLeft -= inPiece - z.avail_in;
    outDone += outPiece - z.avail_out;
  }
  inflateEnd(&z);
  return outDone == out.size();
}

}  // namespace

bool IsXYZ(std::span<const std::uint8_t> data) {
  return data.size() >= kHeaderSize && std::memcmp(data.data(), "XYZ1", 4) == 0;
}

TPictureBlocks DecodeXYZ(std::span<const std::uint8_t> data) {
  if (!IsXYZ(data)) throw EBrokenData("not XYZ");
  const std::uint32_t width = data[4] | (data[5] << 8);
  const std::uint32_t height = data[6] | (data[7] << 8);
  TPictureBlocks picture(width, height, 8, 256);
  std::vector<std::uint8_t> unpacked(kPaletteSize + std::size_t(width) * height);
  if (!InflateExactly(data.subspan(kHeaderSize), unpacked)) throw EBrokenData("XYZ data ends early");
  for (int i = 0; i < 256; ++i)
    picture.SetColour(i, unpacked[3 * i], unpacked[3 * i + 1], unpacked[3 * i + 2]);
  for (std::uint32_t y = 0; y < height; ++y)
    std::memcpy(picture.Row(y), unpacked.data() + kPaletteSize + std::size_t(y) * width, width);
  return picture;
}

}  // namespace pxv::spi
