#include <algorithm>
#include <cstring>

#include "colour/bmp_codec.h"
#include "colour/bmp_header.h"

namespace pxv {

namespace {

std::uint32_t ColourCount(const TDIBImage& image) {
  return std::min<std::uint32_t>(image.Header.biClrUsed, kMaxColours);
}

// The header as stored, except that compressed data states its own size.
TBitmapInfoHeader HeaderToWrite(const TDIBImage& image) {
  TBitmapInfoHeader header = image.Header;
  header.biSize = kInfoHeaderSize;
  header.biClrUsed = ColourCount(image);
  if (IsRLE(header)) header.biSizeImage = std::uint32_t(image.Pixels.Size());
  return header;
}

}  // namespace

void WriteBmp(const TDIBImage& image, TStream& stream) {
  const TBitmapInfoHeader header = HeaderToWrite(image);
  const std::uint32_t offBits = 14 + kInfoHeaderSize + 4 * header.biClrUsed;
  TBitmapFileHeader file;
  file.bfSize = offBits + std::uint32_t(image.Pixels.Size());
  file.bfOffBits = offBits;
  stream.WriteBuffer(&file, sizeof file);
  stream.WriteBuffer(&header, sizeof header);
  stream.WriteBuffer(image.Colors.data(), header.biClrUsed * sizeof(TRGBQuad));
  stream.WriteBuffer(image.Pixels.Data(), image.Pixels.Size());
}

std::vector<std::uint8_t> WritePackedDIB(const TDIBImage& image) {
  const TBitmapInfoHeader header = HeaderToWrite(image);
  const std::size_t colourBytes = header.biClrUsed * sizeof(TRGBQuad);
  std::vector<std::uint8_t> data(sizeof header + colourBytes + image.Pixels.Size());
  std::uint8_t* out = data.data();
  std::memcpy(out, &header, sizeof header);
  std::memcpy(out + sizeof header, image.Colors.data(), colourBytes);
  if (image.Pixels.Size())
    std::memcpy(out + sizeof header + colourBytes, image.Pixels.Data(), image.Pixels.Size());
  return data;
}

}  // namespace pxv
