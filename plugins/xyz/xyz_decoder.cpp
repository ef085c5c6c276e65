#include "plugins/xyz/xyz_decoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/picture_budget.h"

namespace pxv::spi {
namespace {

constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kPaletteSize = 256 * 3;
// The output buffer starts at this and grows only as the stream delivers.
constexpr std::size_t kFirstPiece = 1 << 16;

// Inflates exactly `size` bytes into a buffer that grows with what the stream
// gives, so a header that declares more than the data holds costs little;
// false when the stream ends or breaks first.
bool InflateExactly(std::span<const std::uint8_t> in, std::size_t size, std::vector<std::uint8_t>& out) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) throw std::bad_alloc();
  z.next_in = const_cast<Bytef*>(in.data());
  std::size_t inLeft = in.size(), outDone = 0;
  int result = Z_OK;
  out.resize(std::min(size, kFirstPiece));
  while (outDone < size && result == Z_OK) {
    if (outDone == out.size()) out.resize(std::min(size, out.size() * 2));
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
  return outDone == size;
}

}  // namespace

bool IsXYZ(std::span<const std::uint8_t> data) {
  return data.size() >= kHeaderSize && std::memcmp(data.data(), "XYZ1", 4) == 0;
}

TPictureBlocks DecodeXYZ(std::span<const std::uint8_t> data) {
  if (!IsXYZ(data)) throw EBrokenData("not XYZ");
  const std::uint32_t width = data[4] | (data[5] << 8);
  const std::uint32_t height = data[6] | (data[7] << 8);
  const std::span<const std::uint8_t> stream = data.subspan(kHeaderSize);
  const std::uint64_t unpackedSize = kPaletteSize + std::uint64_t(width) * height;
  CheckDataCanHold(stream.size(), (unpackedSize + kMaxDeflateRatio - 1) / kMaxDeflateRatio, width, height);
  CheckPictureBudget(width, height, 8);
  std::vector<std::uint8_t> unpacked;
  if (!InflateExactly(stream, std::size_t(unpackedSize), unpacked)) throw EBrokenData("XYZ data ends early");
  TPictureBlocks picture(width, height, 8, 256);
  for (int i = 0; i < 256; ++i)
    picture.SetColour(i, unpacked[3 * i], unpacked[3 * i + 1], unpacked[3 * i + 2]);
  for (std::uint32_t y = 0; y < height; ++y)
    std::memcpy(picture.Row(y), unpacked.data() + kPaletteSize + std::size_t(y) * width, width);
  return picture;
}

}  // namespace pxv::spi
