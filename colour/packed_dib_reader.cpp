#include <algorithm>
#include <cstring>

#include "colour/bmp_codec.h"
#include "colour/bmp_header.h"
#include "colour/pxdib_errors.h"

namespace pxv {

namespace {

[[noreturn]] void RaiseInvalidData() {
  throw EPxDIBInvalidDIB("TPxDIB.LoadFromClipboardFormat: Invalid Clipboard Data");
}

[[noreturn]] void RaiseInvalidBitCount() {
  throw EPxDIBInvalidDIB("TPxInternalDIB.LoadFromClipboardFormat: Invalid biBitCount");
}

// Header and colour table of an info header; returns where the pixels begin.
std::size_t ReadInfoPart(std::span<const std::uint8_t> data, TDIBImage& image,
                         TBitFields& storedFields) {
  if (data.size() < kInfoHeaderSize) RaiseInvalidData();
  TBitmapInfoHeader& header = image.Header;
  std::memcpy(&header, data.data(), kInfoHeaderSize);
  if (!IsReadableBitCount(header.biBitCount)) RaiseInvalidBitCount();
  CheckDimensions(header);
  ApplyInfoDefaults(header);
  std::uint64_t offset = kInfoHeaderSize;
  if (const std::size_t fieldBytes = StoredBitFieldBytes(header); fieldBytes != 0) {
    if (data.size() < offset + fieldBytes) RaiseInvalidData();
    std::memcpy(storedFields.data(), data.data() + offset, sizeof storedFields);
    offset += fieldBytes;
  }
  const std::uint64_t tableBytes = 4 * std::uint64_t(header.biClrUsed);
  if (data.size() < offset + tableBytes) RaiseInvalidData();
  const std::uint32_t kept = std::min<std::uint32_t>(header.biClrUsed, kMaxColours);
  std::memcpy(image.Colors.data(), data.data() + offset, kept * sizeof(TRGBQuad));
  header.biSize = kInfoHeaderSize;
  header.biClrUsed = kept;
  return std::size_t(offset + tableBytes);
}

std::size_t ReadCorePart(std::span<const std::uint8_t> data, TDIBImage& image) {
  TBitmapCoreHeader core;
  if (data.size() < kCoreHeaderSize) RaiseInvalidData();
  std::memcpy(&core, data.data(), kCoreHeaderSize);
  if (!IsStorableBitCount(core.bcBitCount)) RaiseInvalidBitCount();
  const int entries = CoreColourCount(core.bcBitCount);
  const std::size_t offset = kCoreHeaderSize + std::size_t(entries) * sizeof(TRGBTriple);
  if (data.size() < offset) RaiseInvalidData();
  image.Header = InfoHeaderOf(core);
  CheckDimensions(image.Header);
  for (int i = 0; i < entries; ++i) {
    const std::uint8_t* t = data.data() + kCoreHeaderSize + std::size_t(i) * sizeof(TRGBTriple);
    image.Colors[i] = {t[0], t[1], t[2], 0};
  }
  return offset;
}

}  // namespace

TDIBImage ReadPackedDIB(std::span<const std::uint8_t> data, bool useFMO) {
  if (data.size() < 4) RaiseInvalidData();
  std::uint32_t headerSize;
  std::memcpy(&headerSize, data.data(), sizeof headerSize);
  TDIBImage image;
  TBitFields storedFields{};
  std::size_t offset;
  if (headerSize == kInfoHeaderSize)
    offset = ReadInfoPart(data, image, storedFields);
  else if (headerSize == kCoreHeaderSize)
    offset = ReadCorePart(data, image);
  else
    RaiseInvalidData();

  TBitmapInfoHeader& header = image.Header;
  const std::span<const std::uint8_t> pixels = data.subspan(offset);
  if (IsBitFieldBitCount(header.biBitCount)) {
    const TBitFields fields = EffectiveBitFields(header, storedFields);
    const std::uint64_t rowBytes = BitFieldRowBytes(header.biWidth, header.biBitCount);
    if (rowBytes > pixels.size() / std::uint64_t(std::abs(header.biHeight))) RaiseInvalidData();
    image.Pixels = ConvertBitFieldsTo24(pixels, header, fields, useFMO);
    return image;
  }
  // A block that holds fewer rows than the header describes would be read past.
  if (!IsRLE(header) && pixels.size() < UncompressedBlockSize(header)) RaiseInvalidData();
  image.Pixels = TPixelBlock(pixels.size(), useFMO);
  if (!pixels.empty()) std::memcpy(image.Pixels.Data(), pixels.data(), pixels.size());
  return image;
}

}  // namespace pxv
