#include <algorithm>
#include <cstring>
#include <vector>

#include "colour/bmp_codec.h"
#include "colour/bmp_header.h"
#include "colour/colour_reduction.h"
#include "colour/pxdib_errors.h"
#include "platform/exceptions.h"

namespace pxv {

namespace {

[[noreturn]] void RaiseShortStream() { throw EReadError("Stream read error"); }

// What follows the file header: the info header (a core header turned into
// one), the stored bit fields and the colour table.
struct THeaderPart {
  TDIBImage image;
  TBitFields storedFields{};
};

void SeekTo(TStream& stream, std::uint64_t fileStart, std::uint32_t offset) {
  stream.SetPosition(fileStart + offset);
}

void CheckOffBits(std::uint32_t offBits, std::uint64_t headerEnd) {
  if (offBits < headerEnd)
    throw EPxDIBInvalidDIB("TPxInternalDIB.LoadFromFile: bfOffBits is too small");
}

// Reads the colour table of `count` entries of entrySize bytes (4: quads, 3:
// triples) that begins at tableStart, then moves to bfOffBits; returns the
// entries kept. Writers often declare a full table but store fewer entries,
// with bfOffBits right after them: the pixels are read from bfOffBits and the
// table ends there. A count beyond 256 is no such table: bfOffBits must lie
// after all of it (only the first 256 entries are kept).
std::uint32_t ReadColourTable(TStream& stream, const TBitmapFileHeader& file, std::uint64_t fileStart,
                              std::uint64_t tableStart, std::uint32_t count, std::size_t entrySize,
                              std::uint8_t* entries) {
  const std::uint64_t tableEnd = tableStart + entrySize * std::uint64_t(count);
  CheckOffBits(file.bfOffBits, count > std::uint32_t(kMaxColours) ? tableEnd : tableStart);
  const std::uint64_t kept =
      std::min<std::uint64_t>({count, kMaxColours, (file.bfOffBits - tableStart) / entrySize});
  stream.ReadBuffer(entries, std::size_t(kept) * entrySize);
  SeekTo(stream, fileStart, file.bfOffBits);
  return std::uint32_t(kept);
}

bool HasInfoLayout(std::uint32_t headerSize) {
  return headerSize == kInfoHeaderSize || headerSize == kOS2V2HeaderSize || headerSize == kV4HeaderSize ||
         headerSize == kV5HeaderSize;
}

// Info headers of 40 bytes and their versions 4 (108) and 5 (124), and the
// OS/2 2.x header (64 bytes): all begin with the 40-byte layout. The larger
// info headers carry the bit fields themselves (colour space, gamma and
// profile are not used); OS/2 2.x has none, and its compressions beyond RLE4
// (Huffman, RLE24) are refused as pixel formats the storage cannot hold.
void ReadInfoPart(TStream& stream, std::uint32_t headerSize, const TBitmapFileHeader& file,
                  std::uint64_t fileStart, THeaderPart& part) {
  std::uint8_t raw[kV5HeaderSize] = {};
  stream.ReadBuffer(raw + 4, headerSize - 4);
  TBitmapInfoHeader& header = part.image.Header;
  std::memcpy(&header, raw, kInfoHeaderSize);
  header.biSize = kInfoHeaderSize;
  const bool os2 = headerSize == kOS2V2HeaderSize;
  if (os2) {
    if (!IsStorableBitCount(header.biBitCount))
      throw EPxDIBInvalidDIB("TPxInternalDIB.LoadFromStream: Invalid BitCount");
    PixelFormatOf(header);
  } else if (!IsReadableBitCount(header.biBitCount)) {
    throw EPxDIBInvalidDIB("TPxInternalDIB.LoadFromStream: Invalid BitCout");
  }
  ApplyInfoDefaults(header);
  std::uint64_t tableStart = 14 + std::uint64_t(headerSize);
  const std::size_t fieldBytes = os2 ? 0 : StoredBitFieldBytes(header);
  if (fieldBytes != 0) {
    if (headerSize > kInfoHeaderSize) {
      std::memcpy(part.storedFields.data(), raw + kInfoHeaderSize, sizeof(TBitFields));
    } else {
      std::uint8_t patterns[16];
      stream.ReadBuffer(patterns, fieldBytes);
      std::memcpy(part.storedFields.data(), patterns, sizeof(TBitFields));
      tableStart += fieldBytes;
    }
  }
  header.biClrUsed = ReadColourTable(stream, file, fileStart, tableStart, header.biClrUsed, sizeof(TRGBQuad),
                                     reinterpret_cast<std::uint8_t*>(part.image.Colors.data()));
}

void ReadCorePart(TStream& stream, const TBitmapFileHeader& file, std::uint64_t fileStart,
                  THeaderPart& part) {
  TBitmapCoreHeader core;
  stream.ReadBuffer(reinterpret_cast<std::uint8_t*>(&core) + 4, kCoreHeaderSize - 4);
  if (!IsStorableBitCount(core.bcBitCount))
    throw EPxDIBInvalidDIB("TPxInternalDIB.LoadFromStream: Invalid BitCount");
  TRGBTriple triples[kMaxColours];
  const std::uint32_t entries =
      ReadColourTable(stream, file, fileStart, 14 + std::uint64_t(kCoreHeaderSize),
                      std::uint32_t(CoreColourCount(core.bcBitCount)), sizeof(TRGBTriple),
                      reinterpret_cast<std::uint8_t*>(triples));
  part.image.Header = InfoHeaderOf(core);
  part.image.Header.biClrUsed = entries;
  for (std::uint32_t i = 0; i < entries; ++i)
    part.image.Colors[i] = {triples[i].rgbtBlue, triples[i].rgbtGreen, triples[i].rgbtRed, 0};
}

// The pixel block of 1, 4, 8 and 24 bits: bfSize - bfOffBits bytes as stored,
// but bfSize is often wrong, so what the file holds counts: a bfSize beyond
// the file is cut to it, and uncompressed rows are never shorter than the
// header needs (a file that lacks them fails as any short stream does); RLE
// data whose bfSize ends before bfOffBits runs to the end of the file.
TPixelBlock ReadStoredBlock(TStream& stream, const TBitmapFileHeader& file,
                            const TBitmapInfoHeader& header, bool useFMO) {
  const std::uint64_t available = stream.Remaining();
  const std::int64_t declared = std::int64_t(file.bfSize) - std::int64_t(file.bfOffBits);
  std::uint64_t length = declared > 0 ? std::min(std::uint64_t(declared), available) : 0;
  if (IsRLE(header) && declared <= 0) length = available;
  if (!IsRLE(header)) length = std::max(length, UncompressedBlockSize(header));
  // Checked before allocating, so an absurd size costs nothing.
  if (length > available) RaiseShortStream();
  TPixelBlock block(std::size_t(length), useFMO);
  stream.ReadBuffer(block.Data(), block.Size());
  return block;
}

TPixelBlock ReadBitFieldBlock(TStream& stream, TBitmapInfoHeader& header,
                              const TBitFields& storedFields, bool useFMO) {
  const TBitFields fields = EffectiveBitFields(header, storedFields);
  const std::uint64_t rowBytes = BitFieldRowBytes(header.biWidth, header.biBitCount);
  const std::uint64_t rows = std::uint64_t(std::abs(header.biHeight));
  if (rowBytes > stream.Remaining() / rows) RaiseShortStream();
  std::vector<std::uint8_t> source(rowBytes * rows);
  stream.ReadBuffer(source.data(), source.size());
  return ConvertBitFieldsTo24(source, header, fields, useFMO);
}

}  // namespace

TDIBImage ReadBmp(TStream& stream, bool useFMO) {
  const std::uint64_t fileStart = stream.Position();
  TBitmapFileHeader file;
  stream.ReadBuffer(&file, sizeof file);
  if (file.bfType != 0x4D42)
    throw EPxDIBInvalidDIBFile("TPxInternalDIB.LoadFromFile: File type is invalid");
  std::uint32_t headerSize = 0;
  stream.ReadBuffer(&headerSize, sizeof headerSize);

  THeaderPart part;
  if (HasInfoLayout(headerSize))
    ReadInfoPart(stream, headerSize, file, fileStart, part);
  else if (headerSize == kCoreHeaderSize)
    ReadCorePart(stream, file, fileStart, part);
  else
    throw EPxDIBInvalidDIB("TPxInternalDIB.LoadFromStream: Invalid Bitmap Header Size");

  TBitmapInfoHeader& header = part.image.Header;
  CheckDimensions(header);
  if (IsBitFieldBitCount(header.biBitCount))
    part.image.Pixels = ReadBitFieldBlock(stream, header, part.storedFields, useFMO);
  else
    part.image.Pixels = ReadStoredBlock(stream, file, header, useFMO);
  return std::move(part.image);
}

}  // namespace pxv
