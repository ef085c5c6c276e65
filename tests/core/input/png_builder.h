#pragma once
// PNG files put together chunk by chunk, for the decoder's tests.
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace pxv::test {

using Bytes = std::vector<std::uint8_t>;

struct TBuiltChunk {
  std::string Type;
  Bytes Data;
  std::uint32_t Length = 0xFFFFFFFF;  // written length, when it is not Data's
};

inline void PutBe32(Bytes& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

inline Bytes PngSignature() { return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}; }

inline Bytes Ihdr(std::uint32_t width, std::uint32_t height, int depth, int colourType, int compression = 0,
                  int filter = 0, int interlace = 0) {
  Bytes out;
  PutBe32(out, width);
  PutBe32(out, height);
  out.insert(out.end(), {std::uint8_t(depth), std::uint8_t(colourType), std::uint8_t(compression),
                         std::uint8_t(filter), std::uint8_t(interlace)});
  return out;
}

inline Bytes Deflate(const Bytes& raw) {
  uLongf size = compressBound(uLong(raw.size()));
  Bytes out(size);
  compress(out.data(), &size, raw.data(), uLong(raw.size()));
  out.resize(size);
  return out;
}

// The chunks after the signature, with correct CRCs unless badCrc.
inline Bytes PngFile(const std::vector<TBuiltChunk>& chunks, bool badCrc = false) {
  Bytes out = PngSignature();
  for (const TBuiltChunk& c : chunks) {
    PutBe32(out, c.Length != 0xFFFFFFFF ? c.Length : std::uint32_t(c.Data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), c.Type.begin(), c.Type.end());
    out.insert(out.end(), c.Data.begin(), c.Data.end());
    const uLong crc = crc32(0, out.data() + typeAt, uInt(out.size() - typeAt));
    PutBe32(out, badCrc ? std::uint32_t(~crc) : std::uint32_t(crc));
  }
  return out;
}

}  // namespace pxv::test
