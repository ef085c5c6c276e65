#pragma once
// The EXIF orientation of a picture file: how the camera held the picture
// (tag 0x0112 of IFD0), read from the file's own bytes. JPEG files carry it in
// an APP1 "Exif" segment before the scan, WebP files in their "EXIF" chunk.
// Only those bytes are walked, every offset checked against the data; other
// formats, and files without the tag or with a value outside 1..8, give none.
#include <cstdint>
#include <optional>
#include <span>

namespace pxv {

// 1 upright, 2 mirrored, 3 upside down, 4 flipped, 5 transposed, 6 turned a
// quarter anticlockwise (to be turned clockwise), 7 transversed, 8 turned a
// quarter clockwise.
std::optional<int> ExifOrientation(std::span<const std::uint8_t> file);

// The tag in a TIFF-shaped EXIF block ("II*\0" or "MM\0*", then IFD0).
std::optional<int> OrientationInTiffBlock(std::span<const std::uint8_t> block);

}  // namespace pxv
