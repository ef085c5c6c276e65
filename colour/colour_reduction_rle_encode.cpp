// BI_RLE8 and BI_RLE4 encoding. The 4-bit encoder works on whole bytes (pairs of
// pixels) and counts in pixels. The output must fit in the size of the plain
// data, or the encoding fails: compression that does not shrink is refused.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "colour/colour_reduction_common.h"
#include "colour/colour_reduction_routines.h"
#include "colour/pxdib_errors.h"
#include "platform/exceptions.h"

namespace pxv {
namespace {

struct TRleTarget {
  const char* Routine;
  int Bits;
  std::uint32_t Compression;
  int MaxBytes;          // longest run or literal, in bytes
  int ShortLiteralBytes; // literals this short are written as runs of 1
};

constexpr TRleTarget kRle8{"Convert8BitRGBTo8BitRLE", 8, BI_RLE8, 255, 2};
constexpr TRleTarget kRle4{"Convert4BitRGBTo4BitRLE", 4, BI_RLE4, 127, 1};

class TRleWriter {
 public:
  TRleWriter(const TRleTarget& target, std::size_t capacity, int width)
      : target_(target), buffer_(capacity), width_(width) {}

  void Run(int bytes, std::uint8_t value) {
    Room(6);
    Emit(Pixels(bytes), value);
  }

  void Literal(const std::uint8_t* bytes, int count) {
    if (count < 1)
      RaiseAssertion(std::string(target_.Routine) + ": WriteAbsolute Error", __FILE__, __LINE__);
    Room(std::size_t((count + 1) & ~1) + 6);
    if (count <= target_.ShortLiteralBytes) {
      for (int i = 0; i < count; ++i) Emit(Pixels(1), bytes[i]);
      return;
    }
    Emit(0, std::uint8_t(Pixels(count)));
    std::memcpy(buffer_.data() + size_, bytes, std::size_t(count));
    size_ += std::size_t(count);
    if (count & 1) buffer_[size_++] = 0;
  }

  void EndOfLine() {
    Room(4);
    Emit(0, 0);
    column_ = 0;
  }

  void EndOfBitmap() {
    Room(2);
    Emit(0, 1);
  }

  const std::uint8_t* Data() const { return buffer_.data(); }
  std::size_t Size() const { return size_; }

 private:
  // Pixels covered by a number of bytes; the pad nibble of an odd 4-bit row is
  // not counted.
  int Pixels(int bytes) {
    int pixels = target_.Bits == 4 ? std::min(2 * bytes, width_ - column_) : bytes;
    column_ += pixels;
    return pixels;
  }

  void Room(std::size_t needed) const {
    if (buffer_.size() - size_ < needed)
      throw EPxDIBCompressionFailed(std::string(target_.Routine) + ": Compression Failed");
  }

  void Emit(int count, std::uint8_t value) {
    buffer_[size_++] = std::uint8_t(count);
    buffer_[size_++] = value;
  }

  const TRleTarget& target_;
  std::vector<std::uint8_t> buffer_;
  std::size_t size_ = 0;
  int width_;
  int column_ = 0;
};

// The per-row state machine: nothing pending, one pending byte, a run, a literal.
void EncodeRow(const std::uint8_t* row, int length, int maxBytes, TRleWriter& out) {
  enum { kEmpty, kSingle, kRun, kLiteral } state = kEmpty;
  std::uint8_t value = 0;  // the pending byte or the run's value
  int count = 0;           // run length, or literal length
  int literalStart = 0;
  for (int i = 0; i < length; ++i) {
    std::uint8_t b = row[i];
    switch (state) {
      case kEmpty:
        value = b;
        state = kSingle;
        break;
      case kSingle:
        if (b == value) {
          count = 2;
          state = kRun;
        } else {
          literalStart = i - 1;
          count = 2;
          state = kLiteral;
        }
        break;
      case kRun:
        if (b == value && count < maxBytes) {
          ++count;
        } else {
          out.Run(count, value);
          value = b;
          state = kSingle;
        }
        break;
      case kLiteral:
        if (count < maxBytes && b != row[literalStart + count - 1]) {
          ++count;
        } else if (b == row[literalStart + count - 1]) {
          out.Literal(row + literalStart, count - 1);
          value = b;
          count = 2;
          state = kRun;
        } else {
          out.Literal(row + literalStart, count);
          value = b;
          state = kSingle;
        }
        break;
    }
  }
  switch (state) {
    case kSingle: out.Literal(&value, 1); break;
    case kRun: out.Run(count, value); break;
    case kLiteral: out.Literal(row + literalStart, count); break;
    case kEmpty: break;
  }
  out.EndOfLine();
}

TDIBImage EncodeRle(const TDIBImage& source, bool useFMO, const TRleTarget& target) {
  std::string check = std::string(target.Routine) + ": Invalid Bitcount & Compression Combination";
  RequireBitCount(source, target.Bits, true, check.c_str());
  RequireCompleteRows(source, target.Routine);
  const int width = source.Width(), height = source.Height();
  const int rowLength = target.Bits == 4 ? (width + 1) / 2 : width;
  TRleWriter out(target, std::size_t(height) * RowBytesOf(source), width);
  // RLE rows always run bottom-up.
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = MemoryRow(source, source.TopDown() ? height - 1 - y : y);
    EncodeRow(row, rowLength, target.MaxBytes, out);
  }
  out.EndOfBitmap();

  TDIBImage result;
  result.Header = source.Header;
  result.Header.biHeight = height;
  result.Header.biCompression = target.Compression;
  result.Header.biSizeImage = std::uint32_t(out.Size());
  result.Colors = source.Colors;
  result.Pixels = TPixelBlock(out.Size(), useFMO);
  std::memcpy(result.Pixels.Data(), out.Data(), out.Size());
  return result;
}

}  // namespace

TDIBImage Convert8BitRGBTo8BitRLE(const TDIBImage& source, bool useFMO) { return EncodeRle(source, useFMO, kRle8); }

TDIBImage Convert4BitRGBTo4BitRLE(const TDIBImage& source, bool useFMO) { return EncodeRle(source, useFMO, kRle4); }

}  // namespace pxv
