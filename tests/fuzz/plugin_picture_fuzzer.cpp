// The host's reading of the two blocks a decoder plug-in returns. Input: a
// 16-bit little-endian length of the info block, the info block, then the
// pixel block. Each block is copied into its own allocation of exactly its
// size, so that any read past it is caught.
#include <cstdint>
#include <cstring>
#include <memory>

#include "input/plugin_picture.h"
#include "platform/exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t infoSize = std::min<std::size_t>(data[0] | (data[1] << 8), size - 2);
  const std::size_t pixelsSize = size - 2 - infoSize;
  auto info = std::make_unique<std::uint8_t[]>(infoSize);
  auto pixels = std::make_unique<std::uint8_t[]>(pixelsSize);
  std::memcpy(info.get(), data + 2, infoSize);
  std::memcpy(pixels.get(), data + 2 + infoSize, pixelsSize);
  pxv::TBitmap target;
  try {
    pxv::PictureFromPlugInBlocks(info.get(), infoSize, pixels.get(), pixelsSize, target);
  } catch (const pxv::EOutOfMemory&) {
  }
  return 0;
}
