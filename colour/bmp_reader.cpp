#include <algorithm>
#include <vector>

#include "colour/bmp_codec.h"
#include "colour/bmp_header.h"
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

void ReadInfoPart(TStream& stream, const TBitmapFileHeader& file, std::uint64_t fileStart,
                  THeaderPart& part) {
  TBitmapInfoHeader& header = part.image.Header;
  stream.ReadBuffer(reinterpret_cast<std::uint8_t*>(&header) + 4, kInfoHeaderSize - 4);
  header.biSize = kInfoHeaderSize;
  if (!IsReadableBitCount(header.biBitCount))
    throw EPxDIBInvalidDIB("TPxInternalDIB.LoadFromStream: Invalid BitCout");
  ApplyInfoDefaults(header);
  const bool hasFields = header.biCompression == BI_BITFIELDS;
  if (hasFields) stream.ReadBuffer(part.storedFields.data(), sizeof(TBitFields));
  // Only the first 256 entries are kept; moving to bfOffBits skips the rest.
  const std::uint32_t kept = std::min<std::uint32_t>(header.biClrUsed, kMaxColours);
  stream.ReadBuffer(part.image.Colors.data(), kept * sizeof(TRGBQuad));
  CheckOffBits(file.bfOffBits, 14 + std::uint64_t(kInfoHeaderSize) +
                                   4 * std::uint64_t(header.biClrUsed) + (hasFields ? 12 : 0));
  SeekTo(stream, fileStart, file.bfOffBits);
  header.biClrUsed = kept;
}

void ReadCorePart(TStream& stream, const TBitmapFileHeader& file, std::uint64_t fileStart,
                  THeaderPart& part) {
  TBitmapCoreHeader core;
  stream.ReadBuffer(reinterpret_cast<std::uint8_t*>(&core) + 4, kCoreHeaderSize - 4);
  if (!IsStorableBitCount(core.bcBitCount))
    throw EPxDIBInvalidDIB("TPxInternalDIB.LoadFromStream: Invalid BitCount");
  const int entries = CoreColourCount(core.bcBitCount);
  TRGBTriple triples[kMaxColours];
  stream.ReadBuffer(triples, std::size_t(entries) * sizeof(TRGBTriple));
  CheckOffBits(file.bfOffBits, 14 + std::uint64_t(kCoreHeaderSize) + 3 * std::uint64_t(entries));
  SeekTo(stream, fileStart, file.bfOffBits);
  part.image.Header = InfoHeaderOf(core);
  for (int i = 0; i < entries; ++i)
    part.image.Colors[i] = {triples[i].rgbtBlue, triples[i].rgbtGreen, triples[i].rgbtRed, 0};
}

// The pixel block of 1, 4, 8 and 24 bits: bfSize - bfOffBits bytes as stored.
// Uncompressed rows are never shorter than the header needs: a file whose
// bfSize understates them is read for all its rows (a short file then fails
// as any short stream does).
TPixelBlock ReadStoredBlock(TStream& stream, const TBitmapFileHeader& file,
                            const TBitmapInfoHeader& header, bool useFMO) {
  const std::int64_t declared = std::int64_t(file.bfSize) - std::int64_t(file.bfOffBits);
  std::uint64_t length = std::uint64_t(std::max<std::int64_t>(declared, 0));
  if (!IsRLE(header)) length = std::max(length, UncompressedBlockSize(header));
  // Checked before allocating, so an absurd size costs nothing.
  if (length > stream.Remaining()) RaiseShortStream();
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
  if (headerSize == kInfoHeaderSize)
    ReadInfoPart(stream, file, fileStart, part);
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
