#include "platform/bitmap.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/canvas.h"
#include "platform/canvas_paint.h"
#include "platform/exceptions.h"
#include "platform/halftone_palette.h"
#include "platform/picture_budget.h"
#include "platform/parallel.h"
#include "platform/pixel_rows.h"

namespace pxv {

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;
constexpr std::size_t kHugeBlock = 4 * kHugePage;  // smaller blocks keep the allocator's own pages

}  // namespace

void* AllocatePixelMemory(std::size_t bytes) {
  if (bytes < kHugeBlock) return ::operator new(bytes);
  const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
  void* memory = std::aligned_alloc(kHugePage, rounded);
  if (memory == nullptr) throw std::bad_alloc();
  madvise(memory, rounded, MADV_HUGEPAGE);  // only a wish: without it the pages are small
  return memory;
}

void FreePixelMemory(void* memory, std::size_t bytes) noexcept {
  if (bytes < kHugeBlock)
    ::operator delete(memory);
  else
    std::free(memory);
}
namespace {

// Rows of one band of a conversion on the worker pool.
constexpr std::size_t kRowsPerBand = 64;
// Bytes of one band of a copy: big pictures are copied on several threads.
constexpr std::size_t kBytesPerCopyBand = std::size_t(1) << 20;

void CopyBytesInBands(const std::uint8_t* from, std::uint8_t* to, std::size_t size) {
  if (size <= kBytesPerCopyBand) {
    if (size != 0) std::memcpy(to, from, size);
    return;
  }
  ParallelFor(size, kBytesPerCopyBand, [&](std::size_t begin, std::size_t end) {
    std::memcpy(to + begin, from + begin, end - begin);
  });
}

void ZeroBytesInBands(std::uint8_t* to, std::size_t size) {
  if (size <= kBytesPerCopyBand) {
    if (size != 0) std::memset(to, 0, size);
    return;
  }
  ParallelFor(size, kBytesPerCopyBand, [&](std::size_t begin, std::size_t end) { std::memset(to + begin, 0, end - begin); });
}

// The palette as a Qt colour table of at least `size` entries: an index past
// the palette reads black, as it does in the bitmap.
QList<QRgb> QtColourTable(std::span<const TRGBQuad> palette, qsizetype size) {
  QList<QRgb> table;
  for (const auto& q : palette) table.append(qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue));
  while (table.size() < size) table.append(qRgb(0, 0, 0));
  return table;
}

}  // namespace

int BitsPerPixel(TPixelFormat format) {
  switch (format) {
    case TPixelFormat::pf1bit: return 1;
    case TPixelFormat::pf4bit: return 4;
    case TPixelFormat::pf8bit: return 8;
    case TPixelFormat::pf15bit: return 15;
    case TPixelFormat::pf16bit: return 16;
    case TPixelFormat::pf24bit: return 24;
    case TPixelFormat::pf32bit:
    case TPixelFormat::pfDevice: return 32;
  }
  return 32;
}

bool IsPaletteFormat(TPixelFormat format) {
  return format == TPixelFormat::pf1bit || format == TPixelFormat::pf4bit ||
         format == TPixelFormat::pf8bit;
}

std::size_t RowBytesFor(int width, int bits) {
  if (width <= 0) return 0;
  const int storedBits = bits == 15 ? 16 : bits;
  const unsigned long long rowBits = (unsigned long long)width * unsigned(storedBits);
  return std::size_t((rowBits + 31) / 32 * 4);
}

std::size_t PaletteCapacity(TPixelFormat format) {
  return IsPaletteFormat(format) ? std::size_t(1) << BitsPerPixel(format) : 0;
}

std::span<const TRGBQuad> DefaultPalette(TPixelFormat format) {
  switch (format) {
    case TPixelFormat::pf1bit: return BlackWhitePalette();
    case TPixelFormat::pf4bit: return StandardPalette16();
    default: return HalftonePalette();
  }
}

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height, TPixelFormat format) { Allocate(width, height, format); }

TBitmap::TBitmap(const TBitmap& other)
    : width_(other.width_),
      height_(other.height_),
      format_(other.format_),
      rowBytes_(other.rowBytes_),
      palette_(other.palette_) {
  try {
    data_.resize(other.data_.size());
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory("Out of memory");
  }
  CopyBytesInBands(other.data_.data(), data_.data(), data_.size());
}

TBitmap& TBitmap::operator=(const TBitmap& other) {
  if (this == &other) return *this;
  if (data_.size() != other.data_.size()) {
    TBitmap copy(other);
    *this = std::move(copy);
    return *this;
  }
  // Same pixel memory size (the undo copy of every filter): the buffer is
  // reused. The palette is the only allocation, made before anything changes.
  std::vector<TRGBQuad> palette(other.palette_);
  CopyBytesInBands(other.data_.data(), data_.data(), data_.size());
  width_ = other.width_;
  height_ = other.height_;
  format_ = other.format_;
  rowBytes_ = other.rowBytes_;
  palette_ = std::move(palette);
  return *this;
}

TBitmap::TBitmap(TBitmap&& other) noexcept
    : width_(other.width_),
      height_(other.height_),
      format_(other.format_),
      rowBytes_(other.rowBytes_),
      data_(std::move(other.data_)),
      palette_(std::move(other.palette_)) {
  other.Reset();
}

TBitmap& TBitmap::operator=(TBitmap&& other) noexcept {
  if (this != &other) {
    width_ = other.width_;
    height_ = other.height_;
    format_ = other.format_;
    rowBytes_ = other.rowBytes_;
    data_ = std::move(other.data_);
    palette_ = std::move(other.palette_);
    other.Reset();
    // The canvas draws on whatever this bitmap holds, so it stays valid.
  }
  return *this;
}

TBitmap::~TBitmap() = default;

void TBitmap::Reset() {
  width_ = height_ = 0;
  format_ = TPixelFormat::pfDevice;
  rowBytes_ = 0;
  data_.clear();
  palette_.clear();
}

void TBitmap::Allocate(int width, int height, TPixelFormat format, bool zeroed) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  const int bits = BitsPerPixel(format);
  // Sizes come from files, plug-ins and scaling: refused before any memory is asked for.
  CheckPictureBudget(std::uint64_t(width), std::uint64_t(height), bits == 15 ? 16 : bits);
  const std::size_t rowBytes = RowBytesFor(width, bits);
  decltype(data_) data;
  try {
    data.resize(rowBytes * std::size_t(height));
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory("Out of memory");
  } catch (const std::length_error&) {
    throw EOutOfMemory("Out of memory");
  }
  if (zeroed) ZeroBytesInBands(data.data(), data.size());
  width_ = width;
  height_ = height;
  format_ = format;
  rowBytes_ = rowBytes;
  data_ = std::move(data);
  if (!IsPaletteFormat(format)) palette_.clear();
}

void TBitmap::SetSize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == width_ && height == height_) return;
  TBitmap resized(width, height, format_);
  resized.palette_ = palette_;
  resized.EnsurePalette();  // the new area needs a white entry
  // The new area is white.
  FillPixels(resized, Rect(0, 0, width, height), clWhite);
  const int keepW = std::min(width, width_);
  const int keepH = std::min(height, height_);
  const int bits = BitCount() == 15 ? 16 : BitCount();
  for (int y = 0; y < keepH && keepW > 0; ++y) {
    std::uint8_t* dst = resized.ScanLine(y);
    const std::uint8_t* src = ScanLine(y);
    const std::size_t fullBytes = std::size_t(keepW) * bits / 8;
    std::memcpy(dst, src, fullBytes);
    for (int x = int(fullBytes * 8 / bits); x < keepW; ++x)  // leftover sub-byte pixels
      resized.SetIndex(x, y, GetIndex(x, y));
  }
  *this = std::move(resized);
}

void TBitmap::SetPalette(std::span<const TRGBQuad> palette) {
  const std::size_t capacity = IsPaletteFormat(format_) ? PaletteCapacity(format_) : 256;
  const std::size_t count = std::min(palette.size(), capacity);
  std::vector<TRGBQuad> entries(palette.begin(), palette.begin() + std::ptrdiff_t(count));
  palette_ = std::move(entries);
  for (auto& entry : palette_) entry.rgbReserved = 0;
}

void TBitmap::EnsurePalette() {
  if (IsPaletteFormat(format_) && palette_.empty()) SetPalette(DefaultPalette(format_));
}

std::uint8_t* TBitmap::ScanLine(int y) {
  if (y < 0 || y >= height_) throw EInvalidGraphicOperation("Scan line index out of range");
  return data_.data() + std::size_t(y) * rowBytes_;
}

const std::uint8_t* TBitmap::ScanLine(int y) const {
  if (y < 0 || y >= height_) throw EInvalidGraphicOperation("Scan line index out of range");
  return data_.data() + std::size_t(y) * rowBytes_;
}

std::uint32_t TBitmap::GetIndex(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return ReadPackedPixel(format_, ScanLine(y), x);
}

void TBitmap::SetIndex(int x, int y, std::uint32_t value) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  WritePackedPixel(format_, ScanLine(y), x, value);
}

TColor TBitmap::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return clBlack;
  if (IsPaletteFormat(format_)) {
    const std::uint32_t index = GetIndex(x, y);
    return index < palette_.size() ? ColorOf(palette_[index]) : clBlack;
  }
  TRGBQuad q;
  PixelRowReader(format_, {}).Read(ScanLine(y), x, 1, &q);
  return ColorOf(q);
}

void TBitmap::SetPixel(int x, int y, TColor colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  if (IsPaletteFormat(format_)) {
    EnsurePalette();
    SetIndex(x, y, std::uint32_t(NearestPaletteIndex(palette_, GetRValue(colour),
                                                     GetGValue(colour), GetBValue(colour))));
    return;
  }
  const TRGBQuad q = QuadOf(colour);
  PixelRowWriter(format_, palette_).WriteAt(&q, x, 1, ScanLine(y));
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
  if (format == format_) return;
  *this = Converted(format);
}

TBitmap TBitmap::Converted(TPixelFormat format) const {
  if (format == format_) return *this;
  // Every row is cleared just before it is written, in the band that writes it.
  TBitmap converted;
  converted.Allocate(width_, height_, format, false);
  const std::size_t rowBytes = converted.rowBytes_;
  const bool keepIndices = IsPaletteFormat(format_) && IsPaletteFormat(format) &&
                           !palette_.empty() && palette_.size() <= PaletteCapacity(format);
  if (keepIndices) {
    converted.SetPalette(palette_);
    const auto capacity = std::uint32_t(PaletteCapacity(format));
    const auto black = std::uint32_t(NearestPaletteIndex(palette_, 0, 0, 0));
    for (int y = 0; y < height_; ++y) {
      const std::uint8_t* src = ScanLine(y);
      std::uint8_t* dst = converted.ScanLine(y);
      std::memset(dst, 0, rowBytes);
      for (int x = 0; x < width_; ++x) {
        const std::uint32_t index = ReadPackedPixel(format_, src, x);
        WritePackedPixel(format, dst, x, index < capacity ? index : black);
      }
    }
  } else {
    converted.EnsurePalette();
    const PixelRowReader reader(format_, palette_);
    const PixelRowWriter writer(format, converted.palette_);
    const auto convertRows = [&](std::size_t begin, std::size_t end) {
      std::vector<TRGBQuad> line(static_cast<std::size_t>(width_));
      for (auto y = int(begin); y < int(end); ++y) {
        std::uint8_t* dst = converted.ScanLine(y);
        std::memset(dst, 0, rowBytes);
        reader.Read(ScanLine(y), 0, width_, line.data());
        writer.Write(line.data(), width_, dst);
      }
    };
    // The nearest-colour search of palette targets keeps a cache of its own,
    // so only true-colour targets are converted in row bands on the pool.
    if (IsPaletteFormat(format)) convertRows(0, std::size_t(height_));
    else ParallelFor(std::size_t(height_), kRowsPerBand, convertRows);
  }
  return converted;
}

TCanvas& TBitmap::Canvas() {
  if (!canvas_) canvas_ = std::make_unique<TCanvas>(*this);
  return *canvas_;
}

QImage TBitmap::ImageView() {
  if (Empty()) return {};
  const auto bpl = qsizetype(rowBytes_);
  QImage image;
  switch (format_) {
    case TPixelFormat::pf1bit: image = QImage(Bits(), width_, height_, bpl, QImage::Format_Mono); break;
    case TPixelFormat::pf8bit: image = QImage(Bits(), width_, height_, bpl, QImage::Format_Indexed8); break;
    case TPixelFormat::pf15bit: return QImage(Bits(), width_, height_, bpl, QImage::Format_RGB555);
    case TPixelFormat::pf16bit: return QImage(Bits(), width_, height_, bpl, QImage::Format_RGB16);
    case TPixelFormat::pf24bit: return QImage(Bits(), width_, height_, bpl, QImage::Format_BGR888);
    case TPixelFormat::pf32bit:
    case TPixelFormat::pfDevice: return QImage(Bits(), width_, height_, bpl, QImage::Format_RGB32);
    case TPixelFormat::pf4bit: return ToQImage();
  }
  image.setColorTable(QtColourTable(palette_, format_ == TPixelFormat::pf1bit ? 2 : 256));
  return image;
}

QImage TBitmap::ToQImage() const {
  if (Empty()) return {};
  if (IsPaletteFormat(format_)) {
    QImage image(width_, height_, QImage::Format_Indexed8);
    image.setColorTable(QtColourTable(palette_, 256));
    for (int y = 0; y < height_; ++y) {
      const std::uint8_t* src = ScanLine(y);
      uchar* dst = image.scanLine(y);
      for (int x = 0; x < width_; ++x) dst[x] = uchar(ReadPackedPixel(format_, src, x));
    }
    return image;
  }
  QImage image(width_, height_, QImage::Format_RGB32);
  const PixelRowReader reader(format_, palette_);
  for (int y = 0; y < height_; ++y) {
    auto* row = reinterpret_cast<TRGBQuad*>(image.scanLine(y));
    reader.Read(ScanLine(y), 0, width_, row);
    for (int x = 0; x < width_; ++x) row[x].rgbReserved = 0xFF;  // Qt's RGB32 is opaque
  }
  return image;
}

TBitmap TBitmap::FromQImage(const QImage& image) {
  if (image.isNull()) return {};
  if (image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB ||
      image.format() == QImage::Format_Indexed8) {
    const QImage indexed = image.convertToFormat(QImage::Format_Indexed8);
    const bool mono = image.format() != QImage::Format_Indexed8;
    TBitmap bitmap(indexed.width(), indexed.height(),
                   mono ? TPixelFormat::pf1bit : TPixelFormat::pf8bit);
    std::vector<TRGBQuad> palette;
    for (QRgb c : indexed.colorTable())
      palette.push_back({std::uint8_t(qBlue(c)), std::uint8_t(qGreen(c)), std::uint8_t(qRed(c)), 0});
    bitmap.SetPalette(palette);
    for (int y = 0; y < bitmap.height_; ++y) {
      const uchar* src = indexed.constScanLine(y);
      std::uint8_t* dst = bitmap.ScanLine(y);
      for (int x = 0; x < bitmap.width_; ++x) WritePackedPixel(bitmap.format_, dst, x, src[x]);
    }
    return bitmap;
  }
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  TBitmap bitmap(rgb.width(), rgb.height(), TPixelFormat::pfDevice);
  for (int y = 0; y < bitmap.height_; ++y) {
    std::uint8_t* row = bitmap.ScanLine(y);
    std::memcpy(row, rgb.constScanLine(y), std::size_t(bitmap.width_) * 4);
    for (int x = 0; x < bitmap.width_; ++x) row[4 * x + 3] = 0;  // the unused byte
  }
  return bitmap;
}

}  // namespace pxv
