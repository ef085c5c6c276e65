#pragma once
// The chunk sequence of a PNG file, walked without decompressing anything:
// the header and palette are checked here, and the image data is located for
// the decoder. Only IHDR, PLTE, IDAT and IEND are interpreted; every other
// chunk is skipped, and chunk CRCs are not checked.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/colour_types.h"

namespace pxv {

// The eight bytes every PNG file begins with.
inline constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

struct TPngHeader {
  std::uint32_t Width = 0;
  std::uint32_t Height = 0;
  int BitDepth = 0;
  int ColourType = 0;
  bool Interlaced = false;
};

struct TPngLayout {
  TPngHeader Header;
  std::vector<TRGBQuad> Palette;  // PLTE entries, for indexed files
  // The data of the consecutive IDAT chunks the picture is decoded from, in
  // file order (a chunk cut short by the end of the file gives what is there).
  std::vector<std::span<const std::uint8_t>> ImageData;
  std::size_t ImageDataBytes = 0;
  // Where the chunk after the image data begins.
  std::size_t AfterImageData = 0;
};

// Walks the file up to the end of its image data. Throws EPNGReadError for a wrong
// signature, a second or invalid IHDR, an indexed file without a usable PLTE,
// an IEND of non-zero length, and a file without image data
// ("not next IDAT Chunk").
TPngLayout ReadPngLayout(std::span<const std::uint8_t> file);

// Walks the chunks that follow a decoded picture: another IHDR or IDAT, or an
// IEND of non-zero length, is refused.
void CheckPngTrailer(std::span<const std::uint8_t> file, std::size_t position);

}  // namespace pxv
