#include "mag_test_support.h"

#include <gtest/gtest.h>

#include <random>

namespace pxv::test {
namespace {

constexpr int kDy[16] = {0, 0, 0, 0, 1, 1, 2, 2, 2, 4, 4, 4, 8, 8, 8, 16};
constexpr int kDx[16] = {0, 1, 2, 4, 0, 1, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0};

std::vector<TRGBQuad> RandomPalette(int entries, std::mt19937& rng) {
  std::vector<TRGBQuad> palette(static_cast<std::size_t>(entries));
  for (auto& q : palette) q = TRGBQuad{std::uint8_t(rng()), std::uint8_t(rng()), std::uint8_t(rng()), 0};
  return palette;
}

}  // namespace

TBitmap RandomMagPicture(int width, int height, TPixelFormat format, unsigned seed) {
  std::mt19937 rng(seed);
  TBitmap bitmap(width, height, format);
  bitmap.SetPalette(RandomPalette(format == TPixelFormat::pf8bit ? 256 : 16, rng));
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = bitmap.ScanLine(y);
    for (std::size_t i = 0; i < bitmap.RowBytes(); ++i) row[i] = std::uint8_t(rng());
  }
  return bitmap;
}

TBitmap RepeatingMagPicture(int width, int height, TPixelFormat format, unsigned seed) {
  TBitmap bitmap = RandomMagPicture(width, height, format, seed);
  std::mt19937 rng(seed * 7 + 1);
  const std::size_t units = bitmap.RowBytes() / 2;  // 2-byte units
  for (int y = 0; y < height; ++y) {
    for (std::size_t x = 0; x < units; ++x) {
      if (rng() % 2 == 0) continue;
      const int v = 1 + int(rng() % 15);
      if (y < kDy[v] || int(x) < kDx[v]) continue;
      const std::uint8_t* from = bitmap.ScanLine(y - kDy[v]) + 2 * (x - std::size_t(kDx[v]));
      std::uint8_t* to = bitmap.ScanLine(y) + 2 * x;
      to[0] = from[0];
      to[1] = from[1];
    }
  }
  return bitmap;
}

Bytes SaveMag(TMagPicture& picture) {
  TMemoryStream stream;
  picture.SaveToStream(stream);
  return stream.TakeBytes();
}

Bytes EncodeBitmap(const TBitmap& bitmap) {
  TMagPicture picture;
  picture.Assign(bitmap);
  return SaveMag(picture);
}

void LoadMag(TMagPicture& picture, const Bytes& bytes) {
  TMemoryStream stream(bytes);
  picture.LoadFromStream(stream);
}

std::uint16_t U16At(const Bytes& b, std::size_t at) { return std::uint16_t(b.at(at) | b.at(at + 1) << 8); }
std::uint32_t U32At(const Bytes& b, std::size_t at) { return U16At(b, at) | std::uint32_t(U16At(b, at + 2)) << 16; }
void PutU16At(Bytes& b, std::size_t at, std::uint32_t v) {
  b.at(at) = std::uint8_t(v);
  b.at(at + 1) = std::uint8_t(v >> 8);
}
void PutU32At(Bytes& b, std::size_t at, std::uint32_t v) {
  PutU16At(b, at, v);
  PutU16At(b, at + 2, v >> 16);
}

std::size_t HeaderStartOf(const Bytes& file) {
  for (std::size_t i = 32; i < file.size(); ++i)
    if (file[i] == 0x1A) return i + 1;
  return file.size();
}

Bytes BuildMagFile(bool colours256, int width, int height, const Bytes& flagA, const Bytes& flagB,
                   const Bytes& pixels) {
  Bytes file(32, ' ');
  const std::string signature = "MAKI02  PXVN";
  std::copy(signature.begin(), signature.end(), file.begin());
  file.push_back('x');  // comment of odd length
  file.push_back(0x1A);
  const std::size_t hs = file.size();
  file.resize(hs + 32, 0);
  const std::size_t paletteBytes = colours256 ? 768 : 48;
  file[hs + 3] = colours256 ? 0x80 : 0x00;
  PutU16At(file, hs + 8, std::uint32_t(width - 1));
  PutU16At(file, hs + 10, std::uint32_t(height - 1));
  const std::uint32_t a = std::uint32_t(32 + paletteBytes);
  const std::uint32_t b = a + std::uint32_t(flagA.size());
  PutU32At(file, hs + 12, a);
  PutU32At(file, hs + 16, b);
  PutU32At(file, hs + 20, std::uint32_t(flagB.size()));
  PutU32At(file, hs + 24, b + std::uint32_t(flagB.size()));
  PutU32At(file, hs + 28, std::uint32_t(pixels.size()));
  file.resize(file.size() + paletteBytes, 0x55);
  for (const Bytes* area : {&flagA, &flagB, &pixels}) file.insert(file.end(), area->begin(), area->end());
  return file;
}

ReferenceRead ReadReference(const Bytes& file) {
  ReferenceRead r;
  const std::size_t hs = HeaderStartOf(file);
  if (hs + 32 > file.size()) {
    ADD_FAILURE() << "no MAG header";
    return r;
  }
  r.colours256 = (file[hs + 3] & 0x80) != 0;
  const int unit = r.colours256 ? 4 : 8;
  const int xs = U16At(file, hs + 4) / unit * unit;
  const int xe = U16At(file, hs + 8) / unit * unit;
  r.width = xe + unit - xs;
  r.height = U16At(file, hs + 10) - U16At(file, hs + 6) + 1;
  const int colours = r.colours256 ? 256 : 16;
  for (int i = 0; i < colours; ++i) {
    const std::size_t at = hs + 32 + 3 * std::size_t(i);
    r.palette.push_back(TRGBQuad{file.at(at + 2), file.at(at), file.at(at + 1), 0});
  }
  const std::size_t rowBytes = std::size_t(r.colours256 ? r.width : r.width / 2);
  const std::size_t flagBytes = rowBytes / 4;
  std::size_t a = hs + U32At(file, hs + 12);
  std::size_t b = hs + U32At(file, hs + 16);
  const std::size_t bEnd = b + U32At(file, hs + 20);
  std::size_t p = hs + U32At(file, hs + 24);
  const std::size_t pEnd = p + U32At(file, hs + 28);
  int bit = 7;
  std::vector<int> flagRow(flagBytes, 0);
  for (int y = 0; y < r.height; ++y) {
    Bytes row(rowBytes, 0);
    std::vector<int> rowFlags;
    std::size_t flagBTaken = 0;
    std::size_t literals = 0;
    for (std::size_t i = 0; i < flagBytes; ++i) {
      if ((file.at(a) >> bit) & 1) {
        if (b >= bEnd) {
          ADD_FAILURE() << "flag B used up at row " << y;
          return r;
        }
        flagRow[i] ^= file[b++];
        ++flagBTaken;
      }
      if (--bit < 0) {
        bit = 7;
        ++a;
      }
      for (int half = 0; half < 2; ++half) {
        const int v = half == 0 ? flagRow[i] >> 4 : flagRow[i] & 15;
        const std::size_t x = 2 * i + std::size_t(half);
        rowFlags.push_back(v);
        ++r.flagUse[std::size_t(v)];
        if (v == 0) {
          if (p + 2 > pEnd) {
            ADD_FAILURE() << "pixel data used up at row " << y;
            return r;
          }
          row[2 * x] = file[p++];
          row[2 * x + 1] = file[p++];
          ++literals;
        } else {
          if (y < kDy[v] || int(x) < kDx[v]) {
            ADD_FAILURE() << "flag " << v << " reaches outside at row " << y << " unit " << x;
            return r;
          }
          const Bytes& from = kDy[v] == 0 ? row : r.rows[std::size_t(y - kDy[v])];
          row[2 * x] = from[2 * (x - std::size_t(kDx[v]))];
          row[2 * x + 1] = from[2 * (x - std::size_t(kDx[v])) + 1];
        }
      }
    }
    r.rows.push_back(std::move(row));
    r.flags.push_back(std::move(rowFlags));
    r.flagBPerRow.push_back(flagBTaken);
    r.literalsPerRow.push_back(literals);
  }
  r.flagBUsed = b - (hs + U32At(file, hs + 16));
  r.pixelBytesUsed = p - (hs + U32At(file, hs + 24));
  return r;
}

std::vector<Bytes> RowsOf(const TBitmap& bitmap) {
  std::vector<Bytes> rows;
  const std::size_t bytes = std::size_t(bitmap.Width()) * std::size_t(bitmap.BitCount()) / 8;
  for (int y = 0; y < bitmap.Height(); ++y) rows.emplace_back(bitmap.ScanLine(y), bitmap.ScanLine(y) + bytes);
  return rows;
}

}  // namespace pxv::test
