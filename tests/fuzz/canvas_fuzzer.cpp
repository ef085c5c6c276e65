// Drawing and stretching with any rectangles, pen widths and pixel formats:
// nothing may read or write outside the pictures, whatever the coordinates.
#include <cstdint>
#include <cstring>
#include <span>

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/stretch.h"

namespace {

constexpr pxv::TPixelFormat kFormats[] = {
    pxv::TPixelFormat::pf1bit,  pxv::TPixelFormat::pf4bit,  pxv::TPixelFormat::pf8bit,
    pxv::TPixelFormat::pf15bit, pxv::TPixelFormat::pf16bit, pxv::TPixelFormat::pf24bit,
    pxv::TPixelFormat::pf32bit, pxv::TPixelFormat::pfDevice};
constexpr int kMaxSide = 48;

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Empty() const { return pos_ >= size_; }
  std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  // Small values mostly, with the extremes reachable.
  int Coordinate() {
    const std::uint8_t kind = Byte();
    if (kind < 200) return int(Byte()) - 64;
    std::int32_t v = 0;
    for (int i = 0; i < 4; ++i) v = std::int32_t(std::uint32_t(v) << 8 | Byte());
    return v;
  }
  pxv::TRect Rect() {
    const int l = Coordinate(), t = Coordinate(), r = Coordinate(), b = Coordinate();
    return {l, t, r, b};
  }
  pxv::TBitmap Picture() {
    pxv::TBitmap b(Byte() % kMaxSide, Byte() % kMaxSide, kFormats[Byte() % 8]);
    for (int y = 0; y < b.Height(); ++y) {
      std::uint8_t* row = b.ScanLine(y);
      for (std::size_t i = 0; i < b.RowBytes(); ++i) row[i] = Byte();
    }
    return b;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in(data, size);
  pxv::TBitmap dest = in.Picture();
  const pxv::TBitmap source = in.Picture();
  pxv::TCanvas& canvas = dest.Canvas();
  for (int step = 0; step < 16 && !in.Empty(); ++step) {
    canvas.Pen.Width = in.Byte() % 40;
    canvas.Pen.Color = pxv::RGB(in.Byte(), in.Byte(), in.Byte());
    canvas.Brush.Style = in.Byte() % 2 ? pxv::TBrushStyle::bsClear : pxv::TBrushStyle::bsSolid;
    canvas.StretchMode = in.Byte() % 2 ? pxv::TStretchMode::smHalftone : pxv::TStretchMode::smColorOnColor;
    switch (in.Byte() % 11) {
      case 0: pxv::StretchNearest(source, in.Rect(), dest, in.Rect()); break;
      case 1: pxv::StretchHalftone(source, in.Rect(), dest, in.Rect()); break;
      case 2: pxv::StretchHalftone(dest, in.Rect(), dest, in.Rect()); break;
      case 3: canvas.Rectangle(in.Rect()); break;
      case 4: {
        const pxv::TRect r = in.Rect();
        canvas.Ellipse(r.Left, r.Top, r.Right, r.Bottom);
        break;
      }
      case 5: canvas.LineTo(in.Coordinate(), in.Coordinate()); break;
      case 6: canvas.FrameRect(in.Rect()); break;
      case 7: dest.SetPixelFormat(kFormats[in.Byte() % 8]); break;
      case 8: dest.SetSize(in.Byte() % kMaxSide, in.Byte() % kMaxSide); break;
      case 9: canvas.CopyRect(in.Rect(), source, in.Rect()); break;
      case 10: {
        pxv::TPoint corners[5];
        for (auto& p : corners) p = {in.Coordinate(), in.Coordinate()};
        canvas.Polygon(std::span(corners, 3 + in.Byte() % 3));
        break;
      }
    }
  }
  return 0;
}
