#include "plugins/tiff/tiff_decoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/picture_budget.h"
#include "plugins/tiff/tiff_lab.h"
#include "plugins/tiff/tiff_memory_file.h"
#include "plugins/tiff/tiff_orientation.h"

namespace pxv::spi {
namespace {

template <class T>
T Field(TIFF* tif, ttag_t tag, T fallback) {
  T value = fallback;
  TIFFGetFieldDefaulted(tif, tag, &value);
  return value;
}

// What the first directory says about the stored pixels.
struct TStored {
  std::uint32_t Width = 0, Height = 0;
  std::uint16_t Bits = 1, Samples = 1, Photometric = 0, Planar = PLANARCONFIG_CONTIG;
  std::uint16_t Compression = COMPRESSION_NONE, SampleFormat = SAMPLEFORMAT_UINT, InkSet = INKSET_CMYK;
  std::uint16_t Orientation = ORIENTATION_TOPLEFT;
  bool Tiled = false;
  std::uint32_t TileWidth = 0, TileLength = 0, RowsPerStrip = 0;
  int AssociatedAlpha = -1;  // the sample that holds associated alpha, if any

  std::uint16_t SamplesPerPlane() const { return Planar == PLANARCONFIG_SEPARATE ? 1 : Samples; }
  std::uint32_t BandRows() const { return Tiled ? TileLength : RowsPerStrip; }
  std::uint32_t BandWidth() const { return Tiled ? (Width + TileWidth - 1) / TileWidth * TileWidth : Width; }
  // Bytes of one decoded row of one plane (tiles side by side).
  std::uint64_t RowBytes() const { return (std::uint64_t(BandWidth()) * SamplesPerPlane() * Bits + 7) / 8; }
};

TStored ReadStored(TIFF* tif) {
  TStored s;
  s.Width = Field<std::uint32_t>(tif, TIFFTAG_IMAGEWIDTH, 0);
  s.Height = Field<std::uint32_t>(tif, TIFFTAG_IMAGELENGTH, 0);
  s.Bits = Field<std::uint16_t>(tif, TIFFTAG_BITSPERSAMPLE, 1);
  s.Samples = Field<std::uint16_t>(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
  s.Photometric = Field<std::uint16_t>(tif, TIFFTAG_PHOTOMETRIC, 0xFFFF);
  s.Planar = Field<std::uint16_t>(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  s.Compression = Field<std::uint16_t>(tif, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
  s.SampleFormat = Field<std::uint16_t>(tif, TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_UINT);
  s.InkSet = Field<std::uint16_t>(tif, TIFFTAG_INKSET, INKSET_CMYK);
  s.Orientation = Field<std::uint16_t>(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  if (s.Width == 0 || s.Height == 0 || s.Samples == 0) throw EBrokenData("bad TIFF picture size");
  s.Tiled = TIFFIsTiled(tif);
  if (s.Tiled) {
    s.TileWidth = Field<std::uint32_t>(tif, TIFFTAG_TILEWIDTH, 0);
    s.TileLength = Field<std::uint32_t>(tif, TIFFTAG_TILELENGTH, 0);
    // Tiles are a multiple of 16 pixels wide, so each tile row is whole bytes.
    if (s.TileWidth == 0 || s.TileWidth % 16 != 0 || s.TileLength == 0) throw EBrokenData("bad TIFF tile size");
  } else {
    s.RowsPerStrip = std::clamp<std::uint32_t>(Field<std::uint32_t>(tif, TIFFTAG_ROWSPERSTRIP, s.Height), 1, s.Height);
  }
  std::uint16_t extras = 0;
  std::uint16_t* kinds = nullptr;
  if (TIFFGetField(tif, TIFFTAG_EXTRASAMPLES, &extras, &kinds) && extras > 0 && extras < s.Samples &&
      kinds[0] == EXTRASAMPLE_ASSOCALPHA)
    s.AssociatedAlpha = s.Samples - extras;
  return s;
}

// The most bytes one byte of each compression can be decoded into, a hard
// bound of the method (0: none is known, the picture budget alone applies).
std::uint64_t LargestRatio(std::uint16_t compression) {
  switch (compression) {
    case COMPRESSION_NONE: return 1;
    case COMPRESSION_PACKBITS: return 64;                        // 2 bytes repeat one 128 times
    case COMPRESSION_LZW: return 4096 * 8 / 9 + 1;              // a 9-bit code at most 4096 bytes
    case COMPRESSION_ADOBE_DEFLATE: case COMPRESSION_DEFLATE: return kMaxDeflateRatio;
    case COMPRESSION_JPEG: return 3 * 64 * 8;                    // a bit per block, 3 bytes per pixel
    default: return 0;
  }
}

// The fax codings are for bilevel pictures only, and have no ratio: one bit can
// code a whole row like the row before it. A row needs at least one bit.
bool IsFaxCoding(std::uint16_t compression) {
  return compression == COMPRESSION_CCITTRLE || compression == COMPRESSION_CCITTFAX3 ||
         compression == COMPRESSION_CCITTFAX4 || compression == COMPRESSION_CCITTRLEW;
}

// Every strip or tile must lie in the file, and the file must be able to hold
// the decoded picture before any of it is allocated.
void CheckStrilesAgainstFile(TIFF* tif, const TStored& s, std::uint64_t fileBytes) {
  const bool fax = IsFaxCoding(s.Compression);
  if (fax && (s.Samples != 1 || s.Bits != 1)) throw EBrokenData("fax-coded TIFF that is not bilevel");
  const std::uint32_t striles = s.Tiled ? TIFFNumberOfTiles(tif) : TIFFNumberOfStrips(tif);
  const std::uint64_t ratio = LargestRatio(s.Compression);
  // Tiles are whole at the edges too; the last strip of a plane holds the rows left.
  const std::uint32_t stripsPerPlane = s.Tiled ? 1 : (s.Height + s.RowsPerStrip - 1) / s.RowsPerStrip;
  const std::uint64_t fullBytes = s.Tiled ? TIFFTileSize64(tif) : TIFFStripSize64(tif);
  const std::uint32_t lastRows = s.Tiled ? 0 : s.Height - (stripsPerPlane - 1) * s.RowsPerStrip;
  const std::uint64_t lastBytes = s.Tiled ? fullBytes : TIFFVStripSize64(tif, lastRows);
  std::uint64_t least = 0;
  for (std::uint32_t i = 0; i < striles; ++i) {
    const bool lastOfPlane = !s.Tiled && i % stripsPerPlane == stripsPerPlane - 1;
    const std::uint64_t strileBytes = lastOfPlane ? lastBytes : fullBytes;
    int failed = 0;
    const std::uint64_t offset = TIFFGetStrileOffsetWithErr(tif, i, &failed);
    const std::uint64_t count = TIFFGetStrileByteCountWithErr(tif, i, &failed);
    if (failed || offset > fileBytes || count > fileBytes - offset) throw EBrokenData("TIFF strip outside the file");
    if (ratio != 0) least += (strileBytes + ratio - 1) / ratio;
    if (fax) least += ((s.Tiled ? s.TileLength : lastOfPlane ? lastRows : s.RowsPerStrip) + 7) / 8;
  }
  if (striles == 0) throw EBrokenData("TIFF without strips");
  CheckDataCanHold(fileBytes, least, s.Width, s.Height);
}

// Decodes the stored rows one band (a strip, or a row of tiles) at a time,
// every plane of a planar picture side by side.
class TBandReader {
 public:
  TBandReader(TIFF* tif, const TStored& s) : tif_(tif), s_(s) {
    const std::uint16_t planes = s.Planar == PLANARCONFIG_SEPARATE ? s.Samples : 1;
    // Strips of a compression without a known ratio are held to the budget alone.
    const double tile = s.Tiled ? double(TIFFTileSize64(tif)) : 0.0;
    const double bytes = double(s.RowBytes()) * s.BandRows() * planes + tile;
    if (bytes > double(PictureBudgetBytes())) RaisePictureTooBig(s.Width, s.Height);
    bands_.resize(planes);
    for (auto& band : bands_) band.resize(std::size_t(s.RowBytes() * s.BandRows()));
    if (s.Tiled) tile_.resize(std::size_t(TIFFTileSize64(tif)));
  }

  // Row y of plane p (contiguous pictures have plane 0 only).
  const std::uint8_t* Row(std::uint32_t y, std::uint16_t plane) {
    const std::uint32_t band = y / s_.BandRows();
    if (band != loaded_) Load(band);
    return bands_[plane].data() + std::size_t(y % s_.BandRows()) * std::size_t(s_.RowBytes());
  }

 private:
  void Load(std::uint32_t band) {
    const std::uint32_t top = band * s_.BandRows();
    for (std::uint16_t plane = 0; plane < bands_.size(); ++plane) {
      std::uint8_t* out = bands_[plane].data();
      if (!s_.Tiled) {
        const std::uint32_t strip = TIFFComputeStrip(tif_, top, plane);
        if (TIFFReadEncodedStrip(tif_, strip, out, tmsize_t(bands_[plane].size())) < 0)
          throw EBrokenData("damaged TIFF strip");
        continue;
      }
      const std::size_t tileRow = std::size_t(TIFFTileRowSize64(tif_));
      for (std::uint32_t left = 0; left < s_.Width; left += s_.TileWidth) {
        const std::uint32_t tile = TIFFComputeTile(tif_, left, top, 0, plane);
        if (TIFFReadEncodedTile(tif_, tile, tile_.data(), tmsize_t(tile_.size())) < 0)
          throw EBrokenData("damaged TIFF tile");
        const std::size_t at = std::size_t(left / s_.TileWidth) * tileRow;
        for (std::uint32_t r = 0; r < s_.TileLength; ++r)
          std::memcpy(out + r * std::size_t(s_.RowBytes()) + at, tile_.data() + r * tileRow, tileRow);
      }
    }
    loaded_ = band;
  }

  TIFF* tif_;
  const TStored& s_;
  std::vector<std::vector<std::uint8_t>> bands_;
  std::vector<std::uint8_t> tile_;
  std::uint32_t loaded_ = 0xFFFFFFFF;
};

// Sample `index` of a row of `bits`-bit samples: 8 and 16 bits as bytes and
// native words (libtiff swaps 16-bit samples), other depths packed from the
// top bit.
std::uint32_t SampleAt(const std::uint8_t* row, std::uint64_t index, int bits) {
  if (bits == 8) return row[index];
  if (bits == 16) {
    std::uint16_t v;
    std::memcpy(&v, row + 2 * index, 2);
    return v;
  }
  std::uint64_t bit = index * std::uint64_t(bits);
  std::uint32_t value = 0;
  for (int i = 0; i < bits; ++i, ++bit) value = value << 1 | ((row[bit / 8] >> (7 - bit % 8)) & 1);
  return value;
}

// The samples of one stored row, pixel by pixel.
class TRowSamples {
 public:
  TRowSamples(TBandReader& reader, const TStored& s, std::uint32_t y) : reader_(reader), s_(s), y_(y) {}
  std::uint32_t operator()(std::uint32_t x, std::uint16_t sample) const {
    if (s_.Planar == PLANARCONFIG_SEPARATE) return SampleAt(reader_.Row(y_, sample), x, s_.Bits);
    return SampleAt(reader_.Row(y_, 0), std::uint64_t(x) * s_.Samples + sample, s_.Bits);
  }

 private:
  TBandReader& reader_;
  const TStored& s_;
  std::uint32_t y_;
};

std::uint8_t To8Bits(std::uint32_t value, std::uint32_t largest) {
  return std::uint8_t((std::uint64_t(std::min(value, largest)) * 255 + largest / 2) / largest);
}

// Colour samples with associated alpha hold colour × alpha: the stored colour
// is the quotient (none where alpha is 0).
std::uint32_t WithoutAlpha(std::uint32_t value, std::uint32_t alpha, std::uint32_t largest) {
  if (alpha == 0) return 0;
  return std::uint32_t(std::min<std::uint64_t>((std::uint64_t(value) * largest + alpha / 2) / alpha, largest));
}

constexpr double kD50[2] = {0.3457, 0.3585};

// One stored row to blue, green, red (or palette indices).
class TRowConverter {
 public:
  TRowConverter(TIFF* tif, const TStored& s) : s_(s), largest_((1u << s.Bits) - 1) {
    if (s.Photometric != PHOTOMETRIC_CIELAB && s.Photometric != PHOTOMETRIC_ICCLAB) return;
    float* white = nullptr;
    if (TIFFGetField(tif, TIFFTAG_WHITEPOINT, &white) && white[0] > 0 && white[1] > 0 && white[0] + white[1] < 1)
      lab_.emplace(white[0], white[1]);
    else
      lab_.emplace(kD50[0], kD50[1]);  // Lab without a white point: the connection space's, D50
  }

  void Convert(const TRowSamples& at, std::uint8_t* out) {
    switch (s_.Photometric) {
      case PHOTOMETRIC_PALETTE:
        for (std::uint32_t x = 0; x < s_.Width; ++x) out[x] = std::uint8_t(at(x, 0));
        return;
      case PHOTOMETRIC_MINISWHITE: case PHOTOMETRIC_MINISBLACK:
        for (std::uint32_t x = 0; x < s_.Width; ++x, out += 3) {
          std::uint32_t v = Colour(at, x, 0);
          if (s_.Photometric == PHOTOMETRIC_MINISWHITE) v = largest_ - v;
          out[0] = out[1] = out[2] = To8Bits(v, largest_);
        }
        return;
      case PHOTOMETRIC_RGB: case PHOTOMETRIC_YCBCR:  // YCbCr here: JPEG's, decoded to RGB by libtiff
        for (std::uint32_t x = 0; x < s_.Width; ++x, out += 3)
          for (int c = 0; c < 3; ++c) out[2 - c] = To8Bits(Colour(at, x, std::uint16_t(c)), largest_);
        return;
      case PHOTOMETRIC_SEPARATED:
        for (std::uint32_t x = 0; x < s_.Width; ++x, out += 3) {
          const double k = 1.0 - double(Colour(at, x, 3)) / largest_;
          for (int c = 0; c < 3; ++c)
            out[2 - c] = std::uint8_t(std::lround(255.0 * (1.0 - double(Colour(at, x, std::uint16_t(c))) / largest_) * k));
        }
        return;
      default:  // CIELab and ICCLab
        ConvertLab(at, out);
    }
  }

 private:
  std::uint32_t Colour(const TRowSamples& at, std::uint32_t x, std::uint16_t sample) const {
    const std::uint32_t v = at(x, sample);
    return s_.AssociatedAlpha < 0 ? v : WithoutAlpha(v, at(x, std::uint16_t(s_.AssociatedAlpha)), largest_);
  }

  void ConvertLab(const TRowSamples& at, std::uint8_t* out) {
    lab_row_.resize(3 * std::size_t(s_.Width));
    const bool icc = s_.Photometric == PHOTOMETRIC_ICCLAB, wide = s_.Bits == 16;
    for (std::uint32_t x = 0; x < s_.Width; ++x) {
      double* lab = lab_row_.data() + 3 * std::size_t(x);
      lab[0] = std::min(100.0, Colour(at, x, 0) * 100.0 / (icc && wide ? 65280.0 : largest_));
      for (int c = 1; c < 3; ++c) {
        const std::uint32_t v = at(x, std::uint16_t(c));
        if (icc) lab[c] = wide ? v / 256.0 - 128.0 : double(v) - 128.0;
        else lab[c] = wide ? std::int16_t(v) / 256.0 : double(std::int8_t(v));
      }
    }
    lab_->Convert(lab_row_.data(), out, s_.Width);
  }

  const TStored& s_;
  std::uint32_t largest_;
  std::optional<TLabToSRGB> lab_;
  std::vector<double> lab_row_;
};

void PlaceRow(TPictureBlocks& picture, const TOrientation& orientation, std::uint32_t y, const std::uint8_t* row,
              std::uint32_t width, std::size_t pixelBytes) {
  for (std::uint32_t x = 0; x < width; ++x) {
    const auto [ux, uy] = orientation.Place(x, y);
    std::memcpy(picture.Row(uy) + std::size_t(ux) * pixelBytes, row + std::size_t(x) * pixelBytes, pixelBytes);
  }
}

bool ReadsOwnSamples(const TStored& s) {
  if (s.SampleFormat != SAMPLEFORMAT_UINT && s.SampleFormat != SAMPLEFORMAT_INT) return false;
  if (s.Bits == 0 || s.Bits > 16) return false;
  switch (s.Photometric) {
    case PHOTOMETRIC_MINISWHITE: case PHOTOMETRIC_MINISBLACK: return true;
    case PHOTOMETRIC_PALETTE: return s.Bits <= 8;
    case PHOTOMETRIC_RGB: return s.Samples >= 3;
    case PHOTOMETRIC_YCBCR: return s.Compression == COMPRESSION_JPEG && s.Samples >= 3 && s.Bits == 8;
    case PHOTOMETRIC_SEPARATED: return s.InkSet == INKSET_CMYK && s.Samples >= 4;
    case PHOTOMETRIC_CIELAB: case PHOTOMETRIC_ICCLAB: return s.Samples >= 3 && (s.Bits == 8 || s.Bits == 16);
    default: return false;
  }
}

void ReadPalette(TIFF* tif, const TStored& s, TPictureBlocks& picture) {
  std::uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
  if (!TIFFGetField(tif, TIFFTAG_COLORMAP, &red, &green, &blue)) throw EBrokenData("TIFF colour map missing");
  // The high byte, as libtiff's own reader takes it.
  for (int i = 0; i < (1 << s.Bits); ++i) picture.SetColour(i, red[i] >> 8, green[i] >> 8, blue[i] >> 8);
}

TPictureBlocks ReadOwnSamples(TIFF* tif, const TStored& s) {
  const TOrientation orientation(s.Orientation, s.Width, s.Height);
  const bool palette = s.Photometric == PHOTOMETRIC_PALETTE;
  const std::size_t pixelBytes = palette ? 1 : 3;
  TPictureBlocks picture(orientation.UprightWidth(), orientation.UprightHeight(), palette ? 8 : 24,
                         palette ? 1 << s.Bits : 0);
  if (palette) ReadPalette(tif, s, picture);
  TBandReader reader(tif, s);
  TRowConverter converter(tif, s);
  std::vector<std::uint8_t> row(std::size_t(s.Width) * pixelBytes);
  for (std::uint32_t y = 0; y < s.Height; ++y) {
    converter.Convert(TRowSamples(reader, s, y), row.data());
    PlaceRow(picture, orientation, y, row.data(), s.Width, pixelBytes);
  }
  return picture;
}

// Everything else (YCbCr without JPEG, LogLuv, ...) through libtiff's RGBA
// reader, told that the rows are upright so that it leaves them as stored.
TPictureBlocks ReadThroughRGBA(TIFF* tif, const TStored& s) {
  const TOrientation orientation(s.Orientation, s.Width, s.Height);
  TPictureBlocks picture(orientation.UprightWidth(), orientation.UprightHeight(), 24);
  CheckPictureBudget(s.Width, s.Height, 32);
  char message[1024];
  TIFFRGBAImage image;
  if (!TIFFRGBAImageOK(tif, message) || !TIFFRGBAImageBegin(&image, tif, 0, message))
    throw EBrokenData("TIFF kind not read");
  image.req_orientation = ORIENTATION_TOPLEFT;
  image.orientation = ORIENTATION_TOPLEFT;
  std::vector<std::uint32_t> raster(std::size_t(s.Width) * s.Height);
  const int read = TIFFRGBAImageGet(&image, raster.data(), s.Width, s.Height);
  TIFFRGBAImageEnd(&image);
  if (!read) throw EBrokenData("damaged TIFF data");
  std::vector<std::uint8_t> row(3 * std::size_t(s.Width));
  for (std::uint32_t y = 0; y < s.Height; ++y) {
    const std::uint32_t* source = raster.data() + std::size_t(y) * s.Width;
    for (std::uint32_t x = 0; x < s.Width; ++x) {
      row[3 * x] = std::uint8_t(TIFFGetB(source[x]));
      row[3 * x + 1] = std::uint8_t(TIFFGetG(source[x]));
      row[3 * x + 2] = std::uint8_t(TIFFGetR(source[x]));
    }
    PlaceRow(picture, orientation, y, row.data(), s.Width, 3);
  }
  return picture;
}

}  // namespace

bool IsTIFF(std::span<const std::uint8_t> d) {
  if (d.size() < 4) return false;
  return (d[0] == 'I' && d[1] == 'I' && (d[2] == 42 || d[2] == 43) && d[3] == 0) ||
         (d[0] == 'M' && d[1] == 'M' && d[2] == 0 && (d[3] == 42 || d[3] == 43));
}

TPictureBlocks DecodeTIFF(std::span<const std::uint8_t> data) {
  if (!IsTIFF(data)) throw EBrokenData("not TIFF");
  TMemoryFile file{data};
  TTiff tif = OpenTiffInMemory(file);
  if (!tif) throw EBrokenData("damaged TIFF header");
  TStored stored = ReadStored(tif.get());
  if (!TIFFIsCODECConfigured(stored.Compression)) throw EBrokenData("TIFF compression not read");
  if (stored.Photometric == PHOTOMETRIC_YCBCR && stored.Compression == COMPRESSION_JPEG)
    TIFFSetField(tif.get(), TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
  CheckPictureBudget(stored.Width, stored.Height, 24);
  CheckStrilesAgainstFile(tif.get(), stored, data.size());
  return ReadsOwnSamples(stored) ? ReadOwnSamples(tif.get(), stored) : ReadThroughRGBA(tif.get(), stored);
}

}  // namespace pxv::spi
