// BI_RLE8 and BI_RLE4 decoding. The decoder never reads past the compressed
// block: data that ends without end-of-bitmap (or in the middle of a code)
// leaves the remaining pixels zero.
#include <algorithm>
#include <cstring>
#include <string>

#include "colour/colour_reduction_common.h"
#include "colour/colour_reduction_routines.h"
#include "colour/pxdib_errors.h"

namespace pxv {
namespace {

struct TRleFormat {
  const char* Routine;
  int Bits;
  std::uint32_t Compression;
  int FirstError;  // number of the end-of-line error; delta, absolute and run follow
};

constexpr TRleFormat kRle8{"Convert8BitRLETo8BitRGB", 8, BI_RLE8, 1};
constexpr TRleFormat kRle4{"Convert4BitRLETo4BitRGB", 4, BI_RLE4, 5};

enum TRleError { kEndOfLine = 0, kDelta = 1, kAbsolute = 2, kRun = 3 };

[[noreturn]] void RaiseBadData(const TRleFormat& format, TRleError error) {
  throw EPxDIBInvalidDIB(std::string(format.Routine) + ": Bad RLE Data " +
                         std::to_string(format.FirstError + error));
}

inline void SetNibble(std::uint8_t* row, int x, int value) {
  std::uint8_t& byte = row[x >> 1];
  byte = (x & 1) ? std::uint8_t((byte & 0xF0) | (value & 0x0F)) : std::uint8_t((byte & 0x0F) | (value << 4));
}

TDIBImage DecodeRle(const TDIBImage& source, bool useFMO, const TRleFormat& format) {
  std::string check = std::string(format.Routine) + ": Invalid Bitcount & Compression Combination";
  if (source.Header.biBitCount != format.Bits || source.Header.biCompression != format.Compression)
    throw EPxDIBBadDIBType(check);
  TDIBImage result = NewImageLike(source, format.Bits, useFMO);
  const int width = source.Width(), height = source.Height();
  const bool four = format.Bits == 4;
  const std::uint8_t* p = source.Pixels.Data();
  const std::uint8_t* end = p + source.Pixels.Size();
  auto available = [&](std::size_t n) { return std::size_t(end - p) >= n; };
  auto row = [&](int y) { return MemoryRow(result, y); };

  int x = 0, y = 0;
  while (available(2)) {
    int count = p[0], code = p[1];
    p += 2;
    if (count > 0) {
      if (y >= height || x + count > width) RaiseBadData(format, kRun);
      if (four) {
        for (int i = 0; i < count; ++i) SetNibble(row(y), x + i, (i & 1) ? (code & 0x0F) : (code >> 4));
      } else {
        std::memset(row(y) + x, code, std::size_t(count));
      }
      x += count;
      continue;
    }
    if (code == 0) {
      if (y + 1 > height) RaiseBadData(format, kEndOfLine);
      x = 0;
      ++y;
    } else if (code == 1) {
      break;
    } else if (code == 2) {
      if (!available(2)) break;
      int dx = p[0], dy = p[1];
      p += 2;
      if (x + dx > width || y + dy > height) RaiseBadData(format, kDelta);
      x += dx;
      y += dy;
    } else {
      std::size_t bytes = four ? std::size_t(code + 1) / 2 : std::size_t(code);
      if (y >= height || x + code > width) RaiseBadData(format, kAbsolute);
      if (!available(bytes)) break;
      if (four) {
        for (int i = 0; i < code; ++i) SetNibble(row(y), x + i, (i & 1) ? (p[i >> 1] & 0x0F) : (p[i >> 1] >> 4));
      } else {
        std::memcpy(row(y) + x, p, bytes);
      }
      p += std::min(std::size_t(end - p), (bytes + 1) & ~std::size_t(1));
      x += code;
    }
  }
  return result;
}

}  // namespace

TDIBImage Convert8BitRLETo8BitRGB(const TDIBImage& source, bool useFMO) { return DecodeRle(source, useFMO, kRle8); }

TDIBImage Convert4BitRLETo4BitRGB(const TDIBImage& source, bool useFMO) { return DecodeRle(source, useFMO, kRle4); }

}  // namespace pxv
