#include "formats/png_writer.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace pxv {
namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Compressed bytes are collected in a buffer of this size; each time it is full
// it becomes one IDAT chunk.
constexpr std::size_t kIDATSize = 32768;
constexpr std::size_t kChunkOverhead = 12;  // length, type, CRC
// zlib counts its input in 32-bit units; longer rows are fed in pieces.
constexpr std::size_t kMaxDeflateInput = std::size_t(1) << 30;

void PutBE32(std::uint8_t* p, std::uint32_t v) {
  p[0] = std::uint8_t(v >> 24);
  p[1] = std::uint8_t(v >> 16);
  p[2] = std::uint8_t(v >> 8);
  p[3] = std::uint8_t(v);
}

// buffer holds 8 bytes of room, the chunk data, and 4 bytes of room; length,
// type and CRC are filled in and the whole chunk goes out in one write.
void WriteChunk(TStream& out, const char* type, std::uint8_t* buffer, std::size_t dataSize) {
  PutBE32(buffer, std::uint32_t(dataSize));
  std::memcpy(buffer + 4, type, 4);
  const uLong crc = crc32(0, buffer + 4, uInt(4 + dataSize));
  PutBE32(buffer + 8 + dataSize, std::uint32_t(crc));
  out.WriteBuffer(buffer, dataSize + kChunkOverhead);
}

void WriteSmallChunk(TStream& out, const char* type, const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> buffer(size + kChunkOverhead);
  std::copy_n(data, size, buffer.data() + 8);
  WriteChunk(out, type, buffer.data(), size);
}

// One zlib stream whose output goes out as IDAT chunks.
class TIDATWriter {
 public:
  TIDATWriter(TStream& out, int level) : out_(out), chunk_(kIDATSize + kChunkOverhead) {
    const int result = deflateInit(&z_, level);
    if (result == Z_MEM_ERROR) throw EOutOfMemory("Out of memory");
    if (result != Z_OK) throw EPNGError("Zlib error");
    ResetOutput();
  }
  ~TIDATWriter() { deflateEnd(&z_); }
  TIDATWriter(const TIDATWriter&) = delete;
  TIDATWriter& operator=(const TIDATWriter&) = delete;

  void Compress(const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
      const std::size_t piece = std::min(size, kMaxDeflateInput);
      z_.next_in = const_cast<Bytef*>(data);
      z_.avail_in = uInt(piece);
      while (z_.avail_in > 0) {
        if (deflate(&z_, Z_NO_FLUSH) != Z_OK) throw EPNGError("ZLIB Error");
        if (z_.avail_out == 0) EmitFull();
      }
      data += piece;
      size -= piece;
    }
  }

  void Finish() {
    z_.next_in = nullptr;
    z_.avail_in = 0;
    for (;;) {
      const int result = deflate(&z_, Z_FINISH);
      if (result != Z_OK && result != Z_STREAM_END) throw EPNGError("ZLIB error");
      if (z_.avail_out == 0) EmitFull();
      if (result == Z_STREAM_END) break;
    }
    const std::size_t rest = kIDATSize - z_.avail_out;
    if (rest > 0) WriteChunk(out_, "IDAT", chunk_.data(), rest);
  }

 private:
  void ResetOutput() {
    z_.next_out = chunk_.data() + 8;
    z_.avail_out = uInt(kIDATSize);
  }
  void EmitFull() {
    WriteChunk(out_, "IDAT", chunk_.data(), kIDATSize);
    ResetOutput();
  }

  TStream& out_;
  z_stream z_{};
  std::vector<std::uint8_t> chunk_;
};

void WriteHeader(TStream& out, const TBitmap& picture, bool indexed) {
  std::uint8_t ihdr[13];
  PutBE32(ihdr, std::uint32_t(picture.Width()));
  PutBE32(ihdr + 4, std::uint32_t(picture.Height()));
  ihdr[8] = std::uint8_t(indexed ? picture.BitCount() : 8);
  ihdr[9] = indexed ? 3 : 2;  // palette / truecolour
  ihdr[10] = ihdr[11] = ihdr[12] = 0;  // deflate, adaptive filtering, no interlace
  out.WriteBuffer(kSignature, sizeof kSignature);
  WriteSmallChunk(out, "IHDR", ihdr, sizeof ihdr);
}

// A PNG palette may not hold more entries than the bit depth can address; a
// picture's palette never does.
void WritePalette(TStream& out, const TBitmap& picture) {
  std::vector<std::uint8_t> plte;
  plte.reserve(picture.Palette().size() * 3);
  for (const TRGBQuad& entry : picture.Palette())
    plte.insert(plte.end(), {entry.rgbRed, entry.rgbGreen, entry.rgbBlue});
  WriteSmallChunk(out, "PLTE", plte.data(), plte.size());
}

void WriteImageData(TStream& out, const TBitmap& picture, int zlibLevel) {
  TIDATWriter idat(out, zlibLevel);
  const bool truecolour = picture.BitCount() == 24;
  const std::size_t rowBytes = (std::size_t(picture.Width()) * picture.BitCount() + 7) / 8;
  std::vector<std::uint8_t> row(1 + rowBytes);
  row[0] = 0;  // filter type None on every row
  for (int y = 0; y < picture.Height(); ++y) {
    const std::uint8_t* source = picture.ScanLine(y);
    if (truecolour) {
      std::uint8_t* rgb = row.data() + 1;
      for (std::size_t i = 0; i < rowBytes; i += 3) {
        rgb[i] = source[i + 2];
        rgb[i + 1] = source[i + 1];
        rgb[i + 2] = source[i];
      }
    } else {
      std::copy_n(source, rowBytes, row.data() + 1);
    }
    idat.Compress(row.data(), row.size());
  }
  idat.Finish();
}

}  // namespace

int PNGZlibLevel(int compressionIndex) {
  switch (compressionIndex) {
    case 1: return 1;
    case 2: return 9;
    default: return Z_DEFAULT_COMPRESSION;
  }
}

void WritePNG(const TBitmap& picture, TStream& out, int zlibLevel) {
  const int bits = picture.BitCount();
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24) throw EPNGError("not support BitCount");
  const bool indexed = bits != 24;
  if (indexed && picture.Palette().empty()) throw EPNGError("no colortable");
  // PNG has no empty pictures: a zero-sized header would make a file no reader opens.
  if (picture.Empty()) throw EPNGError("Empty Image");

  WriteHeader(out, picture, indexed);
  if (indexed) WritePalette(out, picture);
  WriteImageData(out, picture, zlibLevel);
  std::uint8_t iend[kChunkOverhead];
  WriteChunk(out, "IEND", iend, 0);
}

}  // namespace pxv
