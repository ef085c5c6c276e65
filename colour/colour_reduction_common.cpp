#include "colour/colour_reduction_common.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "colour/pxdib_errors.h"
#include "platform/exceptions.h"
#include "platform/picture_budget.h"

namespace pxv {

void RequireBitCount(const TDIBImage& source, int bits, bool uncompressed, const char* message) {
  if (source.Header.biBitCount != bits || (uncompressed && source.Header.biCompression != BI_RGB))
    throw EPxDIBBadDIBType(message);
}

void RequireCompleteRows(const TDIBImage& source, const char* routine) {
  std::size_t needed = std::size_t(source.Height()) * RowBytesOf(source);
  if (source.Width() <= 0 || source.Pixels.Size() < needed)
    RaiseAssertion(std::string(routine) + ": Pixel Data Too Short", __FILE__, __LINE__);
}

TDIBImage NewImageLike(const TDIBImage& source, int bits, bool useFMO) {
  // A conversion may need many times the source's bytes (1 bit to 24).
  CheckPictureBudget(std::uint64_t(source.Width()), std::uint64_t(source.Height()), bits);
  TDIBImage result;
  result.Header = source.Header;
  result.Header.biBitCount = std::uint16_t(bits);
  result.Header.biCompression = BI_RGB;
  result.Header.biSizeImage = 0;
  result.Colors = source.Colors;
  result.Pixels = TPixelBlock(std::size_t(source.Height()) * DIBRowBytes(source.Width(), bits), useFMO);
  return result;
}

void SetColourTable(TDIBImage& image, std::span<const TRGBQuad> palette) {
  image.Colors.fill(TRGBQuad{});
  std::copy(palette.begin(), palette.end(), image.Colors.begin());
  image.Header.biClrUsed = std::uint32_t(palette.size());
}

void SetBlackWhiteTable(TDIBImage& image) {
  const TRGBQuad blackWhite[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
  SetColourTable(image, blackWhite);
}

void UnpackIndices(const std::uint8_t* row, int bits, int width, std::uint8_t* indices) {
  switch (bits) {
    case 1:
      for (int x = 0; x < width; ++x) indices[x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
      break;
    case 4:
      for (int x = 0; x < width; ++x) indices[x] = (x & 1) ? (row[x >> 1] & 0x0F) : (row[x >> 1] >> 4);
      break;
    default:
      std::memcpy(indices, row, std::size_t(width));
  }
}

void PackIndices(const std::uint8_t* indices, int bits, int width, std::uint8_t* row) {
  switch (bits) {
    case 1:
      std::memset(row, 0, std::size_t(width + 7) / 8);
      for (int x = 0; x < width; ++x) row[x >> 3] |= std::uint8_t((indices[x] & 1) << (7 - (x & 7)));
      break;
    case 4:
      for (int x = 0; x + 1 < width; x += 2) row[x >> 1] = std::uint8_t((indices[x] << 4) | (indices[x + 1] & 0x0F));
      if (width & 1) row[width >> 1] = std::uint8_t(indices[width - 1] << 4);
      break;
    default:
      std::memcpy(row, indices, std::size_t(width));
  }
}

void RowToBGR(const TDIBImage& image, const std::uint8_t* row, std::uint8_t* bgr) {
  int width = image.Width();
  int bits = image.Header.biBitCount;
  if (bits == 24) {
    std::memcpy(bgr, row, std::size_t(width) * 3);
    return;
  }
  std::vector<std::uint8_t> indices(static_cast<std::size_t>(width));
  UnpackIndices(row, bits, width, indices.data());
  for (int x = 0; x < width; ++x) {
    const TRGBQuad& c = image.Colors[indices[x]];
    bgr[3 * x] = c.rgbBlue;
    bgr[3 * x + 1] = c.rgbGreen;
    bgr[3 * x + 2] = c.rgbRed;
  }
}

}  // namespace pxv
