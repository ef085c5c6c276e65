#pragma once
// Hand-made BMP files for the reader's tests: every field can be set, offsets
// and sizes follow from the parts unless a test overrides them.
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

#include "colour/pxdib.h"
#include "platform/stream.h"

namespace pxv::test {

struct TBmpFile {
  std::uint32_t headerSize = 40;
  std::int32_t width = 4;
  std::int32_t height = 2;
  std::uint16_t bits = 8;
  std::uint32_t compression = 0;
  std::uint32_t clrUsed = 0;                // written as is
  std::vector<std::uint32_t> colours;       // 0x00RRGGBB quads (or triples for core headers)
  // Written before the colours, or inside the header for the version 4 and 5 headers.
  std::optional<std::vector<std::uint32_t>> masks;
  std::vector<std::uint8_t> pixels;
  std::optional<std::uint32_t> offBits;     // default: right after the colours
  std::optional<std::uint32_t> fileSize;    // default: the whole file
  std::int32_t pelsPerMeter = 2835;
  std::uint32_t sizeImage = 0;

  std::vector<std::uint8_t> Bytes() const {
    std::vector<std::uint8_t> out;
    auto u8 = [&](std::uint32_t v) { out.push_back(std::uint8_t(v)); };
    auto u16 = [&](std::uint32_t v) { u8(v); u8(v >> 8); };
    auto u32 = [&](std::uint32_t v) { u16(v); u16(v >> 16); };
    const bool core = headerSize == 12;
    const bool masksInHeader = headerSize >= 108;
    std::size_t headerBytes = 14 + headerSize + (masks && !masksInHeader ? masks->size() * 4 : 0) +
                              colours.size() * (core ? 3 : 4);
    const std::uint32_t off = offBits.value_or(std::uint32_t(headerBytes));
    u16(0x4D42);
    u32(fileSize.value_or(std::uint32_t(std::max<std::size_t>(off, headerBytes) + pixels.size())));
    u32(0);
    u32(off);
    u32(headerSize);
    if (core) {
      u16(std::uint32_t(width));
      u16(std::uint32_t(height));
      u16(1);
      u16(bits);
    } else {
      u32(std::uint32_t(width));
      u32(std::uint32_t(height));
      u16(1);
      u16(bits);
      u32(compression);
      u32(sizeImage);
      u32(std::uint32_t(pelsPerMeter));
      u32(std::uint32_t(pelsPerMeter));
      u32(clrUsed);
      u32(0);
      std::uint32_t written = 40;
      if (masks && masksInHeader)
        for (std::uint32_t m : *masks) u32(m), written += 4;
      for (; written < headerSize; ++written) u8(0);
    }
    if (masks && !masksInHeader)
      for (std::uint32_t m : *masks) u32(m);
    for (std::uint32_t c : colours) {
      u8(c);
      u8(c >> 8);
      u8(c >> 16);
      if (!core) u8(0);
    }
    while (out.size() < off) u8(0);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
  }
};

// A w x h picture of the given depth whose pixels are set through the object.
inline void MakeBlank(TPxDIB& dib, int width, int height, int bits) {
  dib.SetBitCount(bits);
  dib.SetWidth(width);
  dib.SetHeight(height);
}

inline void LoadBytes(TPxDIB& dib, const std::vector<std::uint8_t>& bytes) {
  TBorrowedStream stream(bytes.data(), bytes.size());
  dib.LoadFromStream(stream);
}

inline std::vector<std::uint8_t> SavedBytes(const TPxDIB& dib) {
  TMemoryStream stream;
  dib.SaveToStream(stream);
  return stream.TakeBytes();
}

inline std::uint32_t U32At(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  std::uint32_t v;
  std::memcpy(&v, bytes.data() + offset, 4);
  return v;
}

inline std::uint16_t U16At(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  std::uint16_t v;
  std::memcpy(&v, bytes.data() + offset, 2);
  return v;
}

// The exception's message when f throws E, else a note that it did not.
template <class E, class F>
std::string MessageOf(F&& f) {
  try {
    f();
  } catch (const E& e) {
    return e.what();
  }
  return "(no exception)";
}

}  // namespace pxv::test
