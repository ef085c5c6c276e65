#include "formats/png_writer.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/parallel.h"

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

// How deflate is set up. Unfiltered rows get zlib's plain setup at the chosen
// level; adaptively filtered ones the setup for filtered data (the filtered
// strategy and the larger hash), and the default compression takes level 7
// there, where longer searches pay on the small differences filters leave.
struct TDeflateSetup {
  int Level = Z_DEFAULT_COMPRESSION;
  int MemLevel = 8;
  int Strategy = Z_DEFAULT_STRATEGY;
  friend bool operator==(const TDeflateSetup&, const TDeflateSetup&) = default;
};

TDeflateSetup DeflateSetupFor(int zlibLevel, TPNGFilter filter, bool truecolour) {
  if (filter != TPNGFilter::Adaptive || !truecolour) return {zlibLevel};
  return {zlibLevel == Z_DEFAULT_COMPRESSION ? 7 : zlibLevel, 9, Z_FILTERED};
}

// One zlib stream whose output goes out as IDAT chunks.
class TIDATWriter {
 public:
  TIDATWriter(TStream& out, const TDeflateSetup& setup) : out_(out), chunk_(kIDATSize + kChunkOverhead) {
    const int result = deflateInit2(&z_, setup.Level, Z_DEFLATED, 15, setup.MemLevel, setup.Strategy);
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

// The row filter of one truecolour row, chosen as libpng's heuristic does: the
// filter whose bytes, read as signed, have the least sum of magnitudes; a tie
// goes to the lower filter type. It depends on the row and the one above it
// alone, so blocks on any number of threads give the same bytes.
class TAdaptiveFilter {
 public:
  explicit TAdaptiveFilter(std::size_t rowBytes) : candidates_(4 * rowBytes), rowBytes_(rowBytes) {}

  // row and above (null for the first row) are RGB bytes; out gets the filter
  // byte and the filtered row.
  void Filter(const std::uint8_t* row, const std::uint8_t* above, std::uint8_t* out) {
    const std::size_t n = rowBytes_;
    std::uint8_t* sub = candidates_.data();
    std::uint8_t* up = sub + n;
    std::uint8_t* average = up + n;
    std::uint8_t* paeth = average + n;
    for (std::size_t i = 0; i < n; ++i) {
      const int a = i >= kBpp ? row[i - kBpp] : 0;
      const int b = above != nullptr ? above[i] : 0;
      const int c = i >= kBpp && above != nullptr ? above[i - kBpp] : 0;
      sub[i] = std::uint8_t(row[i] - a);
      up[i] = std::uint8_t(row[i] - b);
      average[i] = std::uint8_t(row[i] - (a + b) / 2);
      paeth[i] = std::uint8_t(row[i] - Paeth(a, b, c));
    }
    const std::uint8_t* choices[5] = {row, sub, up, average, paeth};
    std::size_t best = 0;
    std::uint64_t bestSum = Magnitudes(row);
    for (std::size_t type = 1; type < 5; ++type) {
      const std::uint64_t sum = Magnitudes(choices[type]);
      if (sum < bestSum) bestSum = sum, best = type;
    }
    out[0] = std::uint8_t(best);
    std::copy_n(choices[best], n, out + 1);
  }

 private:
  static constexpr std::size_t kBpp = 3;

  static int Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
  }
  std::uint64_t Magnitudes(const std::uint8_t* bytes) const {
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < rowBytes_; ++i) sum += bytes[i] < 128 ? bytes[i] : 256 - bytes[i];
    return sum;
  }

  std::vector<std::uint8_t> candidates_;
  std::size_t rowBytes_;
};

// The image data as PNG sees it before compression: each row is a filter
// byte followed by its pixels, truecolour ones in RGB order. The filter is
// None (0), or with the adaptive filter each truecolour row's own choice.
class TFilteredRows {
 public:
  TFilteredRows(const TBitmap& picture, TPNGFilter filter)
      : picture_(picture),
        truecolour_(picture.BitCount() == 24),
        adaptive_(truecolour_ && filter == TPNGFilter::Adaptive),
        rowBytes_((std::size_t(picture.Width()) * picture.BitCount() + 7) / 8) {}

  std::size_t Stride() const { return 1 + rowBytes_; }
  std::size_t Size() const { return Stride() * std::size_t(picture_.Height()); }

  // Copies the bytes [offset, offset + size) of the stream into out.
  void Read(std::size_t offset, std::size_t size, std::uint8_t* out) const {
    TRowScratch scratch(rowBytes_, adaptive_);
    while (size > 0) {
      const int y = int(offset / Stride());
      const std::size_t column = offset % Stride();
      const std::size_t piece = std::min(size, Stride() - column);
      if (column == 0 && piece == Stride()) {
        RowOf(y, scratch, out);
      } else {
        // A row cut by a block boundary; blocks are read on several threads.
        std::vector<std::uint8_t> row(Stride());
        RowOf(y, scratch, row.data());
        std::copy_n(row.data() + column, piece, out);
      }
      out += piece;
      offset += piece;
      size -= piece;
    }
  }

 private:
  // What one reader needs for the adaptive filter: the RGB rows y − 1 and y.
  struct TRowScratch {
    TRowScratch(std::size_t rowBytes, bool adaptive)
        : Rows(adaptive ? 2 * rowBytes : 0), Filter(adaptive ? rowBytes : 0) {}
    std::vector<std::uint8_t> Rows;
    TAdaptiveFilter Filter;
    int Above = -1;  // the row held in the first half, -1 none
  };

  void RowOf(int y, TRowScratch& scratch, std::uint8_t* out) const {
    if (!adaptive_) {
      *out = 0;
      PixelsOf(y, out + 1);
      return;
    }
    std::uint8_t* above = scratch.Rows.data();
    std::uint8_t* row = above + rowBytes_;
    // Rows are read in order within a block: the row read last is the one
    // above this one.
    if (y > 0 && scratch.Above != y - 1) PixelsOf(y - 1, above);
    PixelsOf(y, row);
    scratch.Filter.Filter(row, y > 0 ? above : nullptr, out);
    std::copy_n(row, rowBytes_, above);
    scratch.Above = y;
  }

  void PixelsOf(int y, std::uint8_t* out) const {
    const std::uint8_t* source = picture_.ScanLine(y);
    if (!truecolour_) {
      std::copy_n(source, rowBytes_, out);
      return;
    }
    for (std::size_t i = 0; i < rowBytes_; i += 3) {
      out[i] = source[i + 2];
      out[i + 1] = source[i + 1];
      out[i + 2] = source[i];
    }
  }

  const TBitmap& picture_;
  bool truecolour_;
  bool adaptive_;
  std::size_t rowBytes_;
};

// Large pictures are deflated in independent blocks on the worker pool, each
// primed with the 32 KiB before it, and joined into the one zlib stream the
// IDAT chunks carry, as parallel gzip tools do. Block boundaries depend on
// the data alone, so the file is the same on every machine.
constexpr std::size_t kParallelBlockSize = 128 * 1024;
constexpr std::size_t kMinParallelBlocks = 4;
constexpr std::size_t kWindowSize = 32768;

// The second byte of the zlib header exactly as deflate writes it: the level
// class in the top bits, and the check bits that make the pair a multiple of 31.
std::uint8_t ZlibHeaderLevelByte(int zlibLevel) {
  const int level = zlibLevel == Z_DEFAULT_COMPRESSION ? 6 : zlibLevel;
  const int levelClass = level < 2 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3;
  const int header = (0x78 << 8) | (levelClass << 6);
  return std::uint8_t((header + 31 - header % 31) & 0xFF);
}

struct TCompressedBlock {
  std::vector<std::uint8_t> Data;
  std::uint32_t Adler = 0;
  std::size_t InputSize = 0;
};

// Each worker keeps one raw deflate state and its input buffer for the next
// block: setting a state up afresh (and faulting in its memory) costs about as
// much as compressing a block. A reset state compresses exactly as a new one.
class TBlockDeflater {
 public:
  static TBlockDeflater& OfThisThread() {
    thread_local TBlockDeflater deflater;
    return deflater;
  }
  ~TBlockDeflater() {
    if (ready_) deflateEnd(&z_);
  }

  z_stream& Stream(const TDeflateSetup& setup) {
    if (ready_ && setup == setup_) {
      if (deflateReset(&z_) != Z_OK) throw EPNGError("Zlib error");
      return z_;
    }
    if (ready_) deflateEnd(&z_);
    ready_ = false;
    z_ = z_stream{};
    const int result = deflateInit2(&z_, setup.Level, Z_DEFLATED, -15, setup.MemLevel, setup.Strategy);
    if (result == Z_MEM_ERROR) throw EOutOfMemory("Out of memory");
    if (result != Z_OK) throw EPNGError("Zlib error");
    ready_ = true;
    setup_ = setup;
    return z_;
  }
  std::vector<std::uint8_t>& Input() { return input_; }

 private:
  TBlockDeflater() = default;
  z_stream z_{};
  bool ready_ = false;
  TDeflateSetup setup_;
  std::vector<std::uint8_t> input_;
};

// A raw deflate block ending on a byte boundary (sync flush), or finishing the
// deflate stream when it is the last one.
TCompressedBlock CompressBlock(const TFilteredRows& rows, std::size_t index, bool last, const TDeflateSetup& setup) {
  const std::size_t begin = index * kParallelBlockSize;
  const std::size_t end = std::min(rows.Size(), begin + kParallelBlockSize);
  const std::size_t dictionary = std::min(begin, kWindowSize);
  TBlockDeflater& deflater = TBlockDeflater::OfThisThread();
  std::vector<std::uint8_t>& input = deflater.Input();
  input.resize(end - begin + dictionary);
  rows.Read(begin - dictionary, input.size(), input.data());

  z_stream& z = deflater.Stream(setup);
  if (dictionary > 0 && deflateSetDictionary(&z, input.data(), uInt(dictionary)) != Z_OK)
    throw EPNGError("ZLIB Error");

  TCompressedBlock block;
  block.InputSize = end - begin;
  block.Adler = std::uint32_t(adler32(adler32(0, nullptr, 0), input.data() + dictionary, uInt(block.InputSize)));
  block.Data.resize(deflateBound(&z, uLong(block.InputSize)) + 16);
  z.next_in = input.data() + dictionary;
  z.avail_in = uInt(block.InputSize);
  z.next_out = block.Data.data();
  z.avail_out = uInt(block.Data.size());
  const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
  const int done = deflate(&z, flush);
  if (done != (last ? Z_STREAM_END : Z_OK) || z.avail_in != 0) throw EPNGError(last ? "ZLIB error" : "ZLIB Error");
  block.Data.resize(block.Data.size() - z.avail_out);
  return block;
}

// Compressed bytes go out in IDAT chunks of kIDATSize, the last one shorter.
class TIDATChunker {
 public:
  explicit TIDATChunker(TStream& out) : out_(out), chunk_(kIDATSize + kChunkOverhead) {}
  void Append(const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
      const std::size_t piece = std::min(size, kIDATSize - used_);
      std::copy_n(data, piece, chunk_.data() + 8 + used_);
      used_ += piece;
      data += piece;
      size -= piece;
      if (used_ == kIDATSize) Flush();
    }
  }
  void Flush() {
    if (used_ > 0) WriteChunk(out_, "IDAT", chunk_.data(), used_);
    used_ = 0;
  }

 private:
  TStream& out_;
  std::vector<std::uint8_t> chunk_;
  std::size_t used_ = 0;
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

// One zlib stream through one deflate: the road for pictures of a few blocks.
void WriteSingleStream(TStream& out, const TFilteredRows& rows, const TDeflateSetup& setup) {
  TIDATWriter idat(out, setup);
  std::vector<std::uint8_t> row(rows.Stride());
  for (std::size_t offset = 0; offset < rows.Size(); offset += row.size()) {
    rows.Read(offset, row.size(), row.data());
    idat.Compress(row.data(), row.size());
  }
  idat.Finish();
}

void WriteImageData(TStream& out, const TBitmap& picture, int zlibLevel, TPNGFilter filter) {
  const TFilteredRows rows(picture, filter);
  const TDeflateSetup setup = DeflateSetupFor(zlibLevel, filter, picture.BitCount() == 24);
  if (rows.Size() < kMinParallelBlocks * kParallelBlockSize) {
    WriteSingleStream(out, rows, setup);
    return;
  }
  TIDATChunker chunks(out);
  const std::uint8_t header[2] = {0x78, ZlibHeaderLevelByte(setup.Level)};
  chunks.Append(header, sizeof header);
  std::uint32_t adler = std::uint32_t(adler32(0, nullptr, 0));
  const std::size_t blocks = (rows.Size() + kParallelBlockSize - 1) / kParallelBlockSize;
  // Blocks are compressed a batch at a time so that memory stays bounded by
  // the batch, not the picture; the output does not depend on the batch.
  const std::size_t batch = std::max<std::size_t>(4, PoolThreads() * 2);
  std::vector<TCompressedBlock> compressed;
  for (std::size_t first = 0; first < blocks; first += batch) {
    compressed.assign(std::min(batch, blocks - first), {});
    ParallelFor(compressed.size(), 1, [&](std::size_t begin, std::size_t end) {
      for (std::size_t i = begin; i < end; ++i)
        compressed[i] = CompressBlock(rows, first + i, first + i + 1 == blocks, setup);
    });
    for (const TCompressedBlock& block : compressed) {
      chunks.Append(block.Data.data(), block.Data.size());
      adler = std::uint32_t(adler32_combine(adler, block.Adler, z_off_t(block.InputSize)));
    }
  }
  std::uint8_t trailer[4];
  PutBE32(trailer, adler);
  chunks.Append(trailer, sizeof trailer);
  chunks.Flush();
}

}  // namespace

int PNGZlibLevel(int compressionIndex) {
  switch (compressionIndex) {
    case 1: return 1;
    case 2: return 9;
    default: return Z_DEFAULT_COMPRESSION;
  }
}

void WritePNG(const TBitmap& picture, TStream& out, int zlibLevel, TPNGFilter filter) {
  const int bits = picture.BitCount();
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24) throw EPNGError("not support BitCount");
  const bool indexed = bits != 24;
  if (indexed && picture.Palette().empty()) throw EPNGError("no colortable");
  // PNG has no empty pictures: a zero-sized header would make a file no reader opens.
  if (picture.Empty()) throw EPNGError("Empty Image");

  WriteHeader(out, picture, indexed);
  if (indexed) WritePalette(out, picture);
  WriteImageData(out, picture, zlibLevel, filter);
  std::uint8_t iend[kChunkOverhead];
  WriteChunk(out, "IEND", iend, 0);
}

}  // namespace pxv
