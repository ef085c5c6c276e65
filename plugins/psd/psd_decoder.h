#pragma once
// Photoshop PSD (version 1): the merged picture stored after the layers, in
// the colour modes grey, indexed, RGB and CMYK at 8 or 16 bits per channel,
// run-length coded (PackBits) or raw. Grey and indexed pictures stay 8-bit
// with their palette, RGB and CMYK become 24-bit; extra channels (alpha, spot
// colours) are dropped and 16-bit samples are scaled to 8 bits, rounded. Not
// read: the layers themselves, bitmap, duotone, multichannel and Lab modes,
// 32-bit samples, the zip-compressed data of large documents.
#include <cstdint>
#include <span>

#include "plugins/common/spi_blocks.h"

namespace pxv::spi {

bool IsPSD(std::span<const std::uint8_t> data);
TPictureBlocks DecodePSD(std::span<const std::uint8_t> data);

}  // namespace pxv::spi
