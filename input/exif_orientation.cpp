#include "input/exif_orientation.h"

#include <cstring>

namespace pxv {

namespace {

constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint16_t kShortType = 3;
constexpr std::uint8_t kExifHeader[6] = {'E', 'x', 'i', 'f', 0, 0};

// Reads numbers of either byte order; nothing past the end.
struct TBytes {
  std::span<const std::uint8_t> data;
  bool little = false;

  bool Has(std::uint64_t at, std::uint64_t count) const { return at <= data.size() && count <= data.size() - at; }
  std::uint16_t U16(std::uint64_t at) const {
    return little ? std::uint16_t(data[at] | data[at + 1] << 8) : std::uint16_t(data[at] << 8 | data[at + 1]);
  }
  std::uint32_t U32(std::uint64_t at) const {
    const std::uint32_t first = U16(at), second = U16(at + 2);
    return little ? second << 16 | first : first << 16 | second;
  }
};

bool StartsWith(std::span<const std::uint8_t> data, const void* prefix, std::size_t size) {
  return data.size() >= size && std::memcmp(data.data(), prefix, size) == 0;
}

// JPEG: the markers up to the first scan, each segment's length checked.
std::optional<int> InJPEG(std::span<const std::uint8_t> file) {
  const TBytes bytes{file, false};
  std::uint64_t at = 2;
  while (bytes.Has(at, 4)) {
    if (file[at] != 0xFF) return std::nullopt;
    const std::uint8_t marker = file[at + 1];
    if (marker == 0xFF) {  // a fill byte before the marker
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // markers without a segment
      at += 2;
      continue;
    }
    if (marker == 0xDA || marker == 0xD9) return std::nullopt;  // the scan begins: no more headers
    const std::uint16_t length = bytes.U16(at + 2);
    if (length < 2 || !bytes.Has(at + 2, length)) return std::nullopt;
    const std::span<const std::uint8_t> segment = file.subspan(at + 4, length - 2u);
    if (marker == 0xE1 && StartsWith(segment, kExifHeader, sizeof kExifHeader))
      return OrientationInTiffBlock(segment.subspan(sizeof kExifHeader));
    at += 2u + length;
  }
  return std::nullopt;
}

// WebP: the RIFF chunks, each size checked, up to the "EXIF" one.
std::optional<int> InWebP(std::span<const std::uint8_t> file) {
  const TBytes bytes{file, true};
  std::uint64_t at = 12;
  while (bytes.Has(at, 8)) {
    const std::uint32_t size = bytes.U32(at + 4);
    if (!bytes.Has(at + 8, size)) return std::nullopt;
    std::span<const std::uint8_t> payload = file.subspan(at + 8, size);
    if (StartsWith(file.subspan(at), "EXIF", 4)) {
      // Some writers keep the JPEG segment's "Exif" header in front of the block.
      if (StartsWith(payload, kExifHeader, sizeof kExifHeader)) payload = payload.subspan(sizeof kExifHeader);
      return OrientationInTiffBlock(payload);
    }
    at += 8u + size + (size & 1u);
  }
  return std::nullopt;
}

}  // namespace

std::optional<int> OrientationInTiffBlock(std::span<const std::uint8_t> block) {
  TBytes bytes{block, false};
  if (StartsWith(block, "II", 2)) bytes.little = true;
  else if (!StartsWith(block, "MM", 2)) return std::nullopt;
  if (!bytes.Has(0, 8) || bytes.U16(2) != 42) return std::nullopt;
  const std::uint64_t directory = bytes.U32(4);
  if (!bytes.Has(directory, 2)) return std::nullopt;
  const std::uint16_t entries = bytes.U16(directory);
  for (std::uint64_t entry = directory + 2, i = 0; i < entries && bytes.Has(entry, 12); ++i, entry += 12) {
    if (bytes.U16(entry) != kOrientationTag) continue;
    if (bytes.U16(entry + 2) != kShortType || bytes.U32(entry + 4) < 1) return std::nullopt;
    const int value = bytes.U16(entry + 8);  // a single short sits at the start of the value field
    return value >= 1 && value <= 8 ? std::optional<int>(value) : std::nullopt;
  }
  return std::nullopt;
}

std::optional<int> ExifOrientation(std::span<const std::uint8_t> file) {
  if (file.size() >= 3 && file[0] == 0xFF && file[1] == 0xD8 && file[2] == 0xFF) return InJPEG(file);
  if (StartsWith(file, "RIFF", 4) && file.size() >= 12 && std::memcmp(file.data() + 8, "WEBP", 4) == 0)
    return InWebP(file);
  return std::nullopt;
}

}  // namespace pxv
