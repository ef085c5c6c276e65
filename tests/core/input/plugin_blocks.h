#pragma once
// Builders for the blocks a decoder plug-in hands back, and for the "TBK1"
// files of the test plug-in that returns them verbatim.
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace pxv::test {

using Bytes = std::vector<std::uint8_t>;

inline void PutLe32(Bytes& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

// A 40-byte BITMAPINFOHEADER followed by extra (colour table or masks).
inline Bytes InfoBlock(std::int32_t width, std::int32_t height, int bits, std::uint32_t compression = 0,
                       std::uint32_t coloursUsed = 0, std::initializer_list<std::uint32_t> extra = {}) {
  Bytes out;
  PutLe32(out, 40);
  PutLe32(out, std::uint32_t(width));
  PutLe32(out, std::uint32_t(height));
  out.push_back(1), out.push_back(0);  // planes
  out.push_back(std::uint8_t(bits)), out.push_back(0);
  PutLe32(out, compression);
  for (int i = 0; i < 3; ++i) PutLe32(out, 0);  // size image, resolution
  PutLe32(out, coloursUsed);
  PutLe32(out, 0);
  for (std::uint32_t v : extra) PutLe32(out, v);
  return out;
}

inline Bytes TbkFile(const Bytes& info, const Bytes& pixels) {
  Bytes out{'T', 'B', 'K', '1'};
  PutLe32(out, std::uint32_t(info.size()));
  PutLe32(out, std::uint32_t(pixels.size()));
  out.insert(out.end(), info.begin(), info.end());
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

}  // namespace pxv::test
