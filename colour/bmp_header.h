#pragma once
// What the file reader and the packed-DIB reader share: the checks and
// defaults of an info header, the OS/2 core header, the bit-field patterns and
// the conversion of 16 and 32-bit rows to 24 bits.
#include <array>
#include <cstdint>
#include <span>

#include "colour/dib_image.h"

namespace pxv {

constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kOS2V2HeaderSize = 64;
constexpr std::uint32_t kV4HeaderSize = 108;
constexpr std::uint32_t kV5HeaderSize = 124;
constexpr int kMaxColours = 256;
constexpr std::int32_t kDefaultPelsPerMeter = 3780;

#pragma pack(push, 1)
struct TBitmapCoreHeader {
  std::uint32_t bcSize = kCoreHeaderSize;
  std::uint16_t bcWidth = 0;
  std::uint16_t bcHeight = 0;
  std::uint16_t bcPlanes = 1;
  std::uint16_t bcBitCount = 0;
};
struct TRGBTriple {
  std::uint8_t rgbtBlue, rgbtGreen, rgbtRed;
};
#pragma pack(pop)
static_assert(sizeof(TBitmapCoreHeader) == 12);
static_assert(sizeof(TRGBTriple) == 3);

// Red, green, blue patterns of a 16 or 32-bit picture.
using TBitFields = std::array<std::uint32_t, 3>;

bool IsReadableBitCount(int bits);  // 1, 4, 8, 16, 24, 32
bool IsStorableBitCount(int bits);  // 1, 4, 8, 24
bool IsBitFieldBitCount(int bits);  // 16, 32
bool IsRLE(const TBitmapInfoHeader& header);

// Zero resolutions become 3780; a zero colour count becomes 2^bits up to 8 bits.
void ApplyInfoDefaults(TBitmapInfoHeader& header);
// The info header of a core header: 2^bits colours (0 at 24 bits).
TBitmapInfoHeader InfoHeaderOf(const TBitmapCoreHeader& core);
int CoreColourCount(int bits);
// Width > 0 and a height whose absolute value exists, else EPxDIBInvalidDIB
// "TPxInternalDIB.LoadFromStream: Invalid Width or Height"; a picture over the
// picture budget (at the depth it will be held) raises its EOutOfMemory.
void CheckDimensions(const TBitmapInfoHeader& header);

// Compression 6: bit fields with a fourth, alpha pattern, which is not used.
constexpr std::uint32_t BI_ALPHABITFIELDS = 6;
// Bytes of patterns after a 40-byte header: 12 with BI_BITFIELDS, 16 with
// BI_ALPHABITFIELDS, else none.
std::size_t StoredBitFieldBytes(const TBitmapInfoHeader& header);

// The stored patterns with BI_BITFIELDS or BI_ALPHABITFIELDS, else the defaults of the bit count;
// a zero pattern raises "TPxInternalDIB.LoadFromStream: Invalid Masks".
TBitFields EffectiveBitFields(const TBitmapInfoHeader& header, const TBitFields& stored);
// Bytes of one stored 16 or 32-bit row.
std::size_t BitFieldRowBytes(int width, int bits);
// |height| rows of 16 or 32-bit pixels (source holds them all) as a 24-bit
// block in the same row order; header becomes 24 bits, uncompressed.
TPixelBlock ConvertBitFieldsTo24(std::span<const std::uint8_t> source, TBitmapInfoHeader& header,
                                 const TBitFields& fields, bool useFMO);

// Bytes an uncompressed pixel block needs: |height| rows of the row size.
std::uint64_t UncompressedBlockSize(const TBitmapInfoHeader& header);

// Where row y, counted from the top, begins in an uncompressed pixel block.
std::size_t RowOffsetFromTop(const TDIBImage& image, int y);

}  // namespace pxv
