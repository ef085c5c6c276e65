#pragma once
// Reading MAG files that come from anywhere: the layout is checked against the
// data before anything is allocated, and decoding never reads outside the
// areas the header declares nor copies from outside the picture. Every fault
// raises EMagError.
//
// The whole format is read; the 200-line flag is reported, not applied (the
// rows are given as stored).
#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/mag_format.h"
#include "platform/colour_types.h"

namespace pxv::mag {

// Where the parts of one MAG file lie; every offset is from the start of the
// data and every area lies inside it, apart from the others.
struct TMagLayout {
  TMagGeometry Geometry;
  bool Line200 = false;
  std::uint16_t XStart = 0;  // rounded down to the width unit
  std::uint16_t YStart = 0;
  std::size_t CommentLength = 0;  // the comment starts at kFileHeaderSize
  std::size_t HeaderStart = 0;
  std::size_t PaletteOffset = 0;
  std::size_t FlagAOffset = 0;
  std::size_t FlagASize = 0;  // the bytes the picture's flags need
  std::size_t FlagBOffset = 0;
  std::size_t FlagBSize = 0;
  std::size_t PixelOffset = 0;
  std::size_t PixelSize = 0;
};

// True when the data begins with the MAG signature.
bool HasMagSignature(std::span<const std::uint8_t> data);

// Parses and checks the file header, comment, MAG header and area bounds; a
// picture over the picture budget raises EOutOfMemory "Image too big: W x H pixels".
TMagLayout ReadMagLayout(std::span<const std::uint8_t> data);

// The file's palette (16 or 256 entries) in colour-table order.
void ReadMagPalette(std::span<const std::uint8_t> data, const TMagLayout& layout, TRGBQuad* out);

// Decodes the rows into firstRow, firstRow + stride, ... (stride may be
// negative for bottom-up targets); each row takes Geometry.RowBytes() bytes.
void DecodeMagPixels(std::span<const std::uint8_t> data, const TMagLayout& layout,
                     std::uint8_t* firstRow, std::ptrdiff_t stride);

}  // namespace pxv::mag
