#pragma once
// HEIF (HEIC) and AVIF over libheif with Debian's decoders (libde265 for HEVC,
// dav1d or libaom for AV1): the primary picture, turned and cropped as the
// file says, as 24-bit sRGB-coded colour; deeper samples are brought to 8
// bits by libheif and alpha is dropped (the stored colour kept). Not read:
// other pictures of a collection, image sequences beyond their primary
// picture, and coding formats libheif has no decoder for (JPEG in HEIF).
#include <cstdint>
#include <span>

#include "plugins/common/spi_blocks.h"

namespace pxv::spi {

bool IsHEIF(std::span<const std::uint8_t> data);
TPictureBlocks DecodeHEIF(std::span<const std::uint8_t> data);

}  // namespace pxv::spi
