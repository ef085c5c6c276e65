#include "plugins/webp/webp_decoder.h"

#include <webp/decode.h>

#include <cstring>

namespace pxv::spi {

bool IsWebP(std::span<const std::uint8_t> data) {
  return data.size() >= 12 && std::memcmp(data.data(), "RIFF", 4) == 0 && std::memcmp(data.data() + 8, "WEBP", 4) == 0;
}

TPictureBlocks DecodeWebP(std::span<const std::uint8_t> data) {
  if (!IsWebP(data)) throw EBrokenData("not WebP");
  int width = 0, height = 0;
  if (!WebPGetInfo(data.data(), data.size(), &width, &height) || width <= 0 || height <= 0)
    throw EBrokenData("damaged WebP header");
  TPictureBlocks picture(std::uint32_t(width), std::uint32_t(height), 24);
  const std::size_t size = picture.RowBytes() * picture.Height();
  if (WebPDecodeBGRInto(data.data(), data.size(), picture.Row(0), size, int(picture.RowBytes())) == nullptr)
    throw EBrokenData("damaged WebP data");
  return picture;
}

}  // namespace pxv::spi
