#include "plugins/tiff/tiff_decoder.h"

#include <tiffio.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/picture_budget.h"

namespace pxv::spi {
namespace {

// The file in memory as libtiff's client I/O sees it.
struct TMemoryFile {
  std::span<const std::uint8_t> Data;
  toff_t Position = 0;
};

tmsize_t Read(thandle_t handle, void* buffer, tmsize_t size) {
  auto& file = *static_cast<TMemoryFile*>(handle);
  if (size <= 0 || file.Position >= file.Data.size()) return 0;
  const std::size_t n = std::min<std::size_t>(std::size_t(size), file.Data.size() - file.Position);
  std::memcpy(buffer, file.Data.data() + file.Position, n);
  file.Position += n;
  return tmsize_t(n);
}
tmsize_t Write(thandle_t, void*, tmsize_t) { return 0; }
toff_t Seek(thandle_t handle, toff_t offset, int whence) {
  auto& file = *static_cast<TMemoryFile*>(handle);
  const toff_t base = whence == SEEK_CUR ? file.Position : whence == SEEK_END ? file.Data.size() : 0;
  file.Position = base + offset;
  return file.Position;
}
int Close(thandle_t) { return 0; }
toff_t Size(thandle_t handle) { return static_cast<TMemoryFile*>(handle)->Data.size(); }
int Map(thandle_t handle, void** base, toff_t* size) {
  auto& file = *static_cast<TMemoryFile*>(handle);
  *base = const_cast<std::uint8_t*>(file.Data.data());
  *size = file.Data.size();
  return 1;
}
void Unmap(thandle_t, void*, toff_t) {}

using TTiff = std::unique_ptr<TIFF, decltype(&TIFFClose)>;

// libtiff reports to stderr by default; a plug-in stays quiet.
void Quiet(const char*, const char*, va_list) {}

template <class T>
T Field(TIFF* tif, ttag_t tag, T fallback) {
  T value = fallback;
  TIFFGetFieldDefaulted(tif, tag, &value);
  return value;
}

void ReadPalette(TIFF* tif, TPictureBlocks& picture, std::uint16_t bits) {
  std::uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
  if (!TIFFGetField(tif, TIFFTAG_COLORMAP, &red, &green, &blue)) throw EBrokenData("TIFF colour map missing");
  // The high byte, as libtiff's own reader takes it.
  for (int i = 0; i < (1 << bits); ++i) picture.SetColour(i, red[i] >> 8, green[i] >> 8, blue[i] >> 8);
  std::vector<std::uint8_t> line(std::size_t(TIFFScanlineSize(tif)));
  for (std::uint32_t y = 0; y < picture.Height(); ++y) {
    if (TIFFReadScanline(tif, line.data(), y, 0) < 0) throw EBrokenData("damaged TIFF strip");
    std::uint8_t* row = picture.Row(y);
    for (std::uint32_t x = 0; x < picture.Width(); ++x) {
      const std::size_t bit = std::size_t(x) * bits;
      row[x] = std::uint8_t((line[bit / 8] >> (8 - bits - bit % 8)) & ((1 << bits) - 1));
    }
  }
}

void ReadStoredRGB(TIFF* tif, TPictureBlocks& picture, std::uint16_t samples) {
  std::vector<std::uint8_t> line(std::size_t(TIFFScanlineSize(tif)));
  for (std::uint32_t y = 0; y < picture.Height(); ++y) {
    if (TIFFReadScanline(tif, line.data(), y, 0) < 0) throw EBrokenData("damaged TIFF strip");
    std::uint8_t* row = picture.Row(y);
    for (std::uint32_t x = 0; x < picture.Width(); ++x) {
      const std::uint8_t* p = line.data() + std::size_t(x) * samples;
      row[3 * x] = p[2];
      row[3 * x + 1] = p[1];
      row[3 * x + 2] = p[0];
    }
  }
}

void ReadThroughRGBA(TIFF* tif, TPictureBlocks& picture) {
  CheckPictureBudget(picture.Width(), picture.Height(), 32);
  std::vector<std::uint32_t> raster(std::size_t(picture.Width()) * picture.Height());
  if (!TIFFReadRGBAImageOriented(tif, picture.Width(), picture.Height(), raster.data(), ORIENTATION_TOPLEFT, 0))
    throw EBrokenData("damaged TIFF data");
  for (std::uint32_t y = 0; y < picture.Height(); ++y) {
    const std::uint32_t* source = raster.data() + std::size_t(y) * picture.Width();
    std::uint8_t* row = picture.Row(y);
    for (std::uint32_t x = 0; x < picture.Width(); ++x) {
      row[3 * x] = std::uint8_t(TIFFGetB(source[x]));
      row[3 * x + 1] = std::uint8_t(TIFFGetG(source[x]));
      row[3 * x + 2] = std::uint8_t(TIFFGetR(source[x]));
    }
  }
}

}  // namespace

bool IsTIFF(std::span<const std::uint8_t> d) {
  if (d.size() < 4) return false;
  return (d[0] == 'I' && d[1] == 'I' && (d[2] == 42 || d[2] == 43) && d[3] == 0) ||
         (d[0] == 'M' && d[1] == 'M' && d[2] == 0 && (d[3] == 42 || d[3] == 43));
}

TPictureBlocks DecodeTIFF(std::span<const std::uint8_t> data) {
  if (!IsTIFF(data)) throw EBrokenData("not TIFF");
  TIFFSetErrorHandler(Quiet);
  TIFFSetWarningHandler(Quiet);
  TMemoryFile file{data};
  TTiff tif(TIFFClientOpen("memory", "rm", &file, Read, Write, Seek, Close, Size, Map, Unmap), &TIFFClose);
  if (!tif) throw EBrokenData("damaged TIFF header");
  const std::uint32_t width = Field<std::uint32_t>(tif.get(), TIFFTAG_IMAGEWIDTH, 0);
  const std::uint32_t height = Field<std::uint32_t>(tif.get(), TIFFTAG_IMAGELENGTH, 0);
  const auto photometric = Field<std::uint16_t>(tif.get(), TIFFTAG_PHOTOMETRIC, 0xFFFF);
  const auto bits = Field<std::uint16_t>(tif.get(), TIFFTAG_BITSPERSAMPLE, 1);
  const auto samples = Field<std::uint16_t>(tif.get(), TIFFTAG_SAMPLESPERPIXEL, 1);
  const auto planar = Field<std::uint16_t>(tif.get(), TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  const bool strips = !TIFFIsTiled(tif.get()) && planar == PLANARCONFIG_CONTIG;

  if (strips && photometric == PHOTOMETRIC_PALETTE && samples == 1 && (bits == 1 || bits == 2 || bits == 4 || bits == 8)) {
    TPictureBlocks picture(width, height, 8, 1 << bits);
    ReadPalette(tif.get(), picture, bits);
    return picture;
  }
  TPictureBlocks picture(width, height, 24);
  if (strips && photometric == PHOTOMETRIC_RGB && bits == 8 && (samples == 3 || samples == 4))
    ReadStoredRGB(tif.get(), picture, samples);
  else
    ReadThroughRGBA(tif.get(), picture);
  return picture;
}

}  // namespace pxv::spi
