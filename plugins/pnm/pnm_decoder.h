#pragma once
// The netpbm formats: PBM, PGM and PPM in their plain (P1, P2, P3) and raw
// (P4, P5, P6) forms, and PAM (P7) with the tuple types BLACKANDWHITE,
// GRAYSCALE and RGB, each with or without alpha. Any maxval from 1 to 65535 is
// scaled to 8 bits, rounded. Bilevel and grey pictures become 8-bit with a
// grey palette, colour ones 24-bit; alpha is dropped. Only the first picture
// of a file is read.
#include <cstdint>
#include <span>

#include "plugins/common/spi_blocks.h"

namespace pxv::spi {

bool IsPNM(std::span<const std::uint8_t> data);
TPictureBlocks DecodePNM(std::span<const std::uint8_t> data);

}  // namespace pxv::spi
