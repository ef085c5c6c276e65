#pragma once
// The BMP codec of TPxInternalDIB: BMP files and packed DIBs (a BMP file
// without its 14-byte file header, the clipboard's CF_DIB) to and from the
// parts of one device-independent bitmap.
//
// Read: info headers (40 bytes, versions 4 and 5 of 108 and 124 bytes, their
// colour spaces and profiles unused), OS/2 core (12-byte) and OS/2 2.x (64-byte)
// headers; 1, 4, 8 and 24 bits kept as stored, RLE4/RLE8 kept compressed; 16
// and 32 bits (default or stored bit fields) turned into 24 bits. Not read:
// other header sizes, 2 and 64 bits, embedded JPEG/PNG, OS/2 Huffman and RLE24. Written: info headers only, the pixel block
// unchanged (RLE stays compressed, a top-down picture keeps its negative height).
#include <cstdint>
#include <span>
#include <vector>

#include "colour/dib_image.h"
#include "platform/stream.h"

namespace pxv {

// A BMP file from the stream's position. Errors: EPxDIBInvalidDIBFile /
// EPxDIBInvalidDIB with the reader's messages; EReadError "Stream read error"
// when the stream ends before what the headers announce.
TDIBImage ReadBmp(TStream& stream, bool useFMO);
void WriteBmp(const TDIBImage& image, TStream& stream);

// A packed DIB. Errors: EPxDIBInvalidDIB with the clipboard reader's messages.
TDIBImage ReadPackedDIB(std::span<const std::uint8_t> data, bool useFMO);
std::vector<std::uint8_t> WritePackedDIB(const TDIBImage& image);

}  // namespace pxv
