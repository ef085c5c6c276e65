#include "input/png_decoder.h"

#include <png.h>

#include <array>
#include <cstring>
#include <iterator>
#include <strings.h>
#include <vector>

#include "input/grey_palette.h"
#include "input/png_chunks.h"
#include "platform/picture_budget.h"

namespace pxv {

namespace {

namespace msg = png_messages;

constexpr std::uint32_t kMaxDimension = 0x7FFFFFFF;

struct TShape {
  TPixelFormat Format = TPixelFormat::pf24bit;
  bool WidenTwoBits = false;  // 2-bit samples become 4-bit indices
  std::vector<TRGBQuad> Palette;
};

TPixelFormat PaletteFormat(int bits) {
  return bits == 1 ? TPixelFormat::pf1bit : bits <= 4 ? TPixelFormat::pf4bit : TPixelFormat::pf8bit;
}

TShape ShapeOf(const TPngLayout& layout) {
  const TPngHeader& h = layout.Header;
  TShape shape;
  shape.WidenTwoBits = h.BitDepth == 2;
  if (h.ColourType == 0) {
    shape.Format = PaletteFormat(h.BitDepth);
    shape.Palette = GreyPalette(h.BitDepth >= 8 ? 256 : 1 << h.BitDepth);
  } else if (h.ColourType == 3) {
    shape.Format = PaletteFormat(h.BitDepth);
    shape.Palette = layout.Palette;  // the picture keeps what its depth can address
  }
  return shape;
}

// The filtered rows the image data must inflate to: one filter byte and the
// packed samples of each row, for each of the seven Adam7 passes of an
// interlaced picture (an empty pass has no rows at all).
std::uint64_t FilteredBytes(const TPngHeader& h) {
  static constexpr int kChannels[] = {1, 0, 3, 1, 2, 0, 4};
  const std::uint64_t bitsPerPixel = std::uint64_t(kChannels[h.ColourType] * h.BitDepth);
  const auto rows = [&](std::uint64_t width, std::uint64_t height) {
    return width == 0 ? 0 : height * (1 + (width * bitsPerPixel + 7) / 8);
  };
  if (!h.Interlaced) return rows(h.Width, h.Height);
  struct TPass { int x0, y0, dx, dy; };
  static constexpr TPass kPasses[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                      {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  const auto span = [](std::uint64_t size, int start, int step) {
    return size > std::uint64_t(start) ? (size - std::uint64_t(start) + std::uint64_t(step) - 1) / std::uint64_t(step) : 0;
  };
  std::uint64_t total = 0;
  for (const TPass& p : kPasses) total += rows(span(h.Width, p.x0, p.dx), span(h.Height, p.y0, p.dy));
  return total;
}

// Image data that could not inflate to the filtered rows cannot hold the
// picture: refused before the picture is allocated.
void CheckDataCanFill(const TPngLayout& layout) {
  const TPngHeader& h = layout.Header;
  const std::uint64_t least = (FilteredBytes(h) + kMaxDeflateRatio - 1) / kMaxDeflateRatio;
  CheckDataCanHold(layout.ImageDataBytes, least, h.Width, h.Height);
}

// What libpng reads: the signature, IHDR and PLTE rebuilt from the checked
// header (compression and filter method 0, which is what they mean), then each
// IDAT chunk of the file with its data read in place. Nothing follows, so a
// read past the last IDAT means the image data was interrupted.
struct TPngSource {
  std::vector<std::uint8_t> Prologue;
  std::vector<std::array<std::uint8_t, 8>> ChunkHeaders;
  std::vector<std::span<const std::uint8_t>> Pieces;
  std::size_t Piece = 0;
  std::size_t Offset = 0;
  bool Overrun = false;
  bool RowSizeMismatch = false;
  char Message[256] = {};
};

void PutBe32(std::uint8_t* out, std::uint32_t v) {
  out[0] = std::uint8_t(v >> 24), out[1] = std::uint8_t(v >> 16), out[2] = std::uint8_t(v >> 8), out[3] = std::uint8_t(v);
}

void AppendChunk(std::vector<std::uint8_t>& out, const char* type, std::span<const std::uint8_t> data) {
  std::uint8_t header[8];
  PutBe32(header, std::uint32_t(data.size()));
  std::memcpy(header + 4, type, 4);
  out.insert(out.end(), header, header + 8);
  out.insert(out.end(), data.begin(), data.end());
  out.insert(out.end(), 4, 0);  // CRC, not checked
}

constexpr std::uint8_t kNoCrc[4] = {};

void BuildSource(const TPngLayout& layout, TPngSource& source) {
  const TPngHeader& h = layout.Header;
  std::vector<std::uint8_t>& out = source.Prologue;
  out.assign(std::begin(kPngSignature), std::end(kPngSignature));
  std::uint8_t ihdr[13] = {};
  PutBe32(ihdr, h.Width);
  PutBe32(ihdr + 4, h.Height);
  ihdr[8] = std::uint8_t(h.BitDepth), ihdr[9] = std::uint8_t(h.ColourType), ihdr[12] = h.Interlaced ? 1 : 0;
  AppendChunk(out, "IHDR", ihdr);
  if (h.ColourType == 3) {
    std::vector<std::uint8_t> plte;
    for (const TRGBQuad& q : layout.Palette) plte.insert(plte.end(), {q.rgbRed, q.rgbGreen, q.rgbBlue});
    AppendChunk(out, "PLTE", plte);
  }
  source.Pieces.push_back(out);
  source.ChunkHeaders.resize(layout.ImageData.size());
  for (std::size_t i = 0; i < layout.ImageData.size(); ++i) {
    auto& header = source.ChunkHeaders[i];
    PutBe32(header.data(), std::uint32_t(layout.ImageData[i].size()));
    std::memcpy(header.data() + 4, "IDAT", 4);
    source.Pieces.push_back(header);
    source.Pieces.push_back(layout.ImageData[i]);
    source.Pieces.push_back(kNoCrc);
  }
}

// libpng leaves its callbacks and ReadRows by longjmp; none of these frames
// may hold an object with a destructor.
extern "C" void ReadPieces(png_structp png, png_bytep out, png_size_t count) {
  auto* source = static_cast<TPngSource*>(png_get_io_ptr(png));
  while (count > 0) {
    if (source->Piece == source->Pieces.size()) {
      source->Overrun = true;
      png_error(png, "read past the image data");
    }
    const std::span<const std::uint8_t> piece = source->Pieces[source->Piece];
    const std::size_t n = std::min(count, piece.size() - source->Offset);
    std::memcpy(out, piece.data() + source->Offset, n);
    out += n, count -= n, source->Offset += n;
    if (source->Offset == piece.size()) ++source->Piece, source->Offset = 0;
  }
}

extern "C" void KeepError(png_structp png, png_const_charp message) {
  auto* source = static_cast<TPngSource*>(png_get_error_ptr(png));
  std::strncpy(source->Message, message, sizeof source->Message - 1);
  png_longjmp(png, 1);
}

extern "C" void IgnoreWarning(png_structp, png_const_charp) {}

struct TTransforms {
  bool Strip16 = false;
  bool StripAlpha = false;
  bool GreyToRgb = false;
  bool Bgr = false;
  bool Interlaced = false;
  std::size_t RowBytes = 0;  // what each row pointer holds
};

bool ReadRows(png_structp png, png_infop info, const TTransforms& t, png_bytepp rows, TPngSource* source) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  if (t.Strip16) png_set_strip_16(png);
  if (t.StripAlpha) png_set_strip_alpha(png);
  if (t.GreyToRgb) png_set_gray_to_rgb(png);
  if (t.Bgr) png_set_bgr(png);
  if (t.Interlaced) png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) > t.RowBytes) {
    source->RowSizeMismatch = true;
    png_error(png, "row size");
  }
  png_read_image(png, rows);
  return true;
}

TTransforms TransformsFor(const TPngHeader& h) {
  TTransforms t;
  t.Strip16 = h.BitDepth == 16;
  t.StripAlpha = h.ColourType == 4 || h.ColourType == 6;
  t.GreyToRgb = h.ColourType == 4;
  t.Bgr = h.ColourType == 2 || h.ColourType == 6;
  t.Interlaced = h.Interlaced;
  return t;
}

struct TPngReader {
  png_structp Png = nullptr;
  png_infop Info = nullptr;
  explicit TPngReader(TPngSource& source) {
    Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, KeepError, IgnoreWarning);
    if (Png != nullptr) Info = png_create_info_struct(Png);
    if (Png == nullptr || Info == nullptr) {
      png_destroy_read_struct(&Png, &Info, nullptr);
      throw EOutOfMemory("Out of memory");
    }
    png_set_read_fn(Png, &source, ReadPieces);
    png_set_crc_action(Png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    png_set_benign_errors(Png, 1);
    png_set_user_limits(Png, kMaxDimension, kMaxDimension);
  }
  ~TPngReader() { png_destroy_read_struct(&Png, &Info, nullptr); }
  TPngReader(const TPngReader&) = delete;
  TPngReader& operator=(const TPngReader&) = delete;
};

[[noreturn]] void RaiseReadFailure(const TPngSource& source) {
  PXV_ASSERT(!source.RowSizeMismatch, "libpng rows larger than the picture's");
  if (source.Overrun) throw EPNGReadError(msg::kDataInterrupted);
  if (std::strcmp(source.Message, "bad adaptive filter value") == 0) throw EPNGReadError(msg::kRowFilter);
  if (strcasecmp(source.Message, "Out of memory") == 0) throw EOutOfMemory("Out of memory");
  throw EPNGReadError(msg::kZlib);
}

// 2-bit samples, four to a byte, into 4-bit indices, two to a byte.
void WidenTwoBitRow(const std::uint8_t* src, int width, std::uint8_t* dst) {
  for (int x = 0; x < width; x += 2) {
    const int shift = 6 - 2 * (x % 4);
    const std::uint8_t first = (src[x / 4] >> shift) & 3;
    const std::uint8_t second = x + 1 < width ? (src[x / 4] >> (shift - 2)) & 3 : 0;
    dst[x / 2] = std::uint8_t(first << 4 | second);
  }
}

}  // namespace

TPictureShape ReadPNGShape(std::span<const std::uint8_t> data) {
  const TPngLayout layout = ReadPngLayout(data);
  const TPixelFormat format = ShapeOf(layout).Format;
  CheckPictureBudget(layout.Header.Width, layout.Header.Height, BitsPerPixel(format));
  CheckDataCanFill(layout);
  return {int(layout.Header.Width), int(layout.Header.Height), format};
}

void DecodePNG(std::span<const std::uint8_t> data, TBitmap& target) {
  const TPngLayout layout = ReadPngLayout(data);
  const TPngHeader& h = layout.Header;
  const TShape shape = ShapeOf(layout);
  // A declared size over the budget is said as such, before the data is weighed.
  CheckPictureBudget(h.Width, h.Height, BitsPerPixel(shape.Format));
  CheckDataCanFill(layout);
  TBitmap picture(int(h.Width), int(h.Height), shape.Format);
  picture.SetPalette(shape.Palette);

  TTransforms transforms = TransformsFor(h);
  std::vector<std::uint8_t> packed;  // the 2-bit rows as libpng delivers them
  std::vector<png_bytep> rows(h.Height);
  if (shape.WidenTwoBits) {
    transforms.RowBytes = (std::size_t(h.Width) * 2 + 7) / 8;
    packed.resize(transforms.RowBytes * h.Height);
    for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = packed.data() + y * transforms.RowBytes;
  } else {
    transforms.RowBytes = picture.RowBytes();
    for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = picture.ScanLine(int(y));
  }

  TPngSource source;
  BuildSource(layout, source);
  TPngReader reader(source);
  if (!ReadRows(reader.Png, reader.Info, transforms, rows.data(), &source)) RaiseReadFailure(source);

  if (shape.WidenTwoBits)
    for (std::size_t y = 0; y < rows.size(); ++y) WidenTwoBitRow(rows[y], int(h.Width), picture.ScanLine(int(y)));
  CheckPngTrailer(data, layout.AfterImageData);
  target = std::move(picture);
}

}  // namespace pxv
