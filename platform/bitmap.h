#pragma once
// TBitmap: the raster picture every window and command holds.
//
// Rows lie top-down in memory, each padded to 4 bytes; 24-bit pixels are
// blue, green, red; 15-bit pixels are 5-5-5 and 16-bit pixels 5-6-5 little-endian
// words; 32-bit and the display's own format (pfDevice) are blue, green, red,
// unused. Palette formats (1, 4, 8 bits) keep up to 256 entries; sub-byte pixels
// are packed most significant bits first, as in a BMP file.
#include <QImage>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "platform/colour_types.h"
#include "platform/geometry.h"

namespace pxv {

enum class TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit };

int BitsPerPixel(TPixelFormat format);
bool IsPaletteFormat(TPixelFormat format);
// ((width * bits + 31) div 32) * 4, computed without overflow; throws EOutOfMemory
// when the row would not fit in memory.
std::size_t RowBytesFor(int width, int bits);
// Number of palette entries a format can address (0 for true-colour formats).
std::size_t PaletteCapacity(TPixelFormat format);
// The fixed palette a palette format gets when it has none: black and white at
// 1 bit, the 16 standard colours at 4 bits, the halftone palette at 8 bits.
std::span<const TRGBQuad> DefaultPalette(TPixelFormat format);

class TCanvas;

// Memory for pixels: big blocks are asked for in huge pages where the system
// gives them on request, so a picture of hundreds of megabytes takes a few
// hundred page faults instead of a hundred thousand.
void* AllocatePixelMemory(std::size_t bytes);
void FreePixelMemory(void* memory, std::size_t bytes) noexcept;

// Pixel memory that the allocator leaves as it comes: the bitmap zeroes or
// writes it itself, in bands on the worker pool, so the first touch of a big
// picture's pages is spread over several threads.
template <class T>
struct TUninitialisedAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = TUninitialisedAllocator<U>;
  };
  using std::allocator<T>::allocator;
  T* allocate(std::size_t n) { return static_cast<T*>(AllocatePixelMemory(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { FreePixelMemory(p, n * sizeof(T)); }
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

class TBitmap {
 public:
  TBitmap();
  // Every allocation (this, SetSize, SetPixelFormat) is checked against the
  // picture budget first: over it, EOutOfMemory "Image too big: W x H pixels"
  // and the bitmap keeps what it held.
  TBitmap(int width, int height, TPixelFormat format);
  TBitmap(const TBitmap& other);
  TBitmap& operator=(const TBitmap& other);
  TBitmap(TBitmap&& other) noexcept;
  TBitmap& operator=(TBitmap&& other) noexcept;
  ~TBitmap();

  void Assign(const TBitmap& other) { *this = other; }

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  // Resizing keeps the pixels that still fit (top-left); new area is white (the
  // entry nearest to white in palette formats).
  void SetWidth(int width) { SetSize(width, height_); }
  void SetHeight(int height) { SetSize(width_, height); }
  void SetSize(int width, int height);

  TPixelFormat PixelFormat() const { return format_; }
  int BitCount() const { return BitsPerPixel(format_); }
  // Converts the pixels. Between palette formats a palette (not empty) that fits
  // the new depth is kept with its indices (an index the new depth cannot hold shows
  // black before, and becomes the entry nearest to black). Otherwise the pixels
  // are mapped to the nearest colour of DefaultPalette(format).
  void SetPixelFormat(TPixelFormat format);
  // A copy of the picture in that format, converted as SetPixelFormat does.
  TBitmap Converted(TPixelFormat format) const;

  // Entries of the colour table (at most 2^bits for palette formats; empty for
  // true-colour formats).
  std::span<const TRGBQuad> Palette() const { return palette_; }
  // At most PaletteCapacity entries are kept for palette formats.
  void SetPalette(std::span<const TRGBQuad> palette);
  // A palette picture may have no palette yet (every pixel reads black); the
  // first drawing on it gives it DefaultPalette(format) through this.
  void EnsurePalette();

  std::size_t RowBytes() const { return rowBytes_; }
  std::uint8_t* ScanLine(int y);
  const std::uint8_t* ScanLine(int y) const;
  std::uint8_t* Bits() { return data_.data(); }
  const std::uint8_t* Bits() const { return data_.data(); }
  std::size_t DataSize() const { return data_.size(); }

  // Colour of one pixel; out-of-range reads give black and writes do nothing,
  // as with a device context. Writes to palette formats take the nearest entry.
  TColor GetPixel(int x, int y) const;
  void SetPixel(int x, int y, TColor colour);
  // Palette index (or raw packed value for true-colour formats) at (x, y).
  std::uint32_t GetIndex(int x, int y) const;
  void SetIndex(int x, int y, std::uint32_t value);

  TCanvas& Canvas();

  // A QImage over the pixel memory, without copying, for every format but
  // 4 bits (Qt has no such format): that one gets an 8-bit copy. Painting
  // through the view of a palette format does not respect the palette rules;
  // TCanvas does that. The 32-bit formats are viewed as Format_RGB32 with the
  // unused byte as stored (0), which Qt takes for alpha when the target has an
  // alpha channel: draw such views onto opaque targets (widgets, RGB32
  // images) only, or use ToQImage.
  QImage ImageView();
  // A deep copy in a format QPainter can draw anywhere: palette formats as
  // Indexed8, the others as opaque Format_RGB32.
  QImage ToQImage() const;
  // The picture of a QImage: indexed images keep their palette at 8 bits (1 bit
  // for mono), everything else becomes the display's format (alpha dropped).
  static TBitmap FromQImage(const QImage& image);

 private:
  // zeroed false: the caller writes every byte of every row (padding too).
  void Allocate(int width, int height, TPixelFormat format, bool zeroed = true);
  void Reset();  // the empty state a moved-from bitmap is left in

  int width_ = 0;
  int height_ = 0;
  TPixelFormat format_ = TPixelFormat::pfDevice;
  std::size_t rowBytes_ = 0;
  std::vector<std::uint8_t, TUninitialisedAllocator<std::uint8_t>> data_;
  std::vector<TRGBQuad> palette_;
  std::unique_ptr<TCanvas> canvas_;
};

}  // namespace pxv
