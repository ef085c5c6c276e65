#pragma once
// TCanvas: drawing on a TBitmap in the manner of the Windows graphics layer.
// 15/16/24/32-bit pictures are painted through a QImage view of their rows;
// palette pictures get the shape rasterised without anti-aliasing, each of its
// pixels taking the palette entry nearest to the colour.
#include <string>

#include "platform/colour_types.h"
#include "platform/geometry.h"

namespace pxv {

class TBitmap;

struct TPen {
  TColor Color = clBlack;
  int Width = 1;
};

enum class TBrushStyle { bsSolid, bsClear };

struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = TBrushStyle::bsSolid;
};

struct TFont {
  std::string Name = "ＭＳ Ｐゴシック";
  int Height = 12;  // pixels
  TColor Color = clBlack;
  bool Bold = false;
  bool Italic = false;
};

// How StretchDraw and CopyRect resample: one source pixel per target pixel, or
// the average of the source area (the halftone mode).
enum class TStretchMode { smColorOnColor, smHalftone };

class TCanvas {
 public:
  explicit TCanvas(TBitmap& bitmap);

  TPen Pen;
  TBrush Brush;
  TFont Font;
  TStretchMode StretchMode = TStretchMode::smColorOnColor;

  TPoint PenPos() const { return penPos_; }
  void MoveTo(int x, int y);
  // Draws from the pen position to (x, y), excluding the end point like LineTo.
  void LineTo(int x, int y);
  // Outline with the pen, inside filled with the brush (unless bsClear).
  void Rectangle(int x1, int y1, int x2, int y2);
  void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
  void Ellipse(int x1, int y1, int x2, int y2);
  void FillRect(const TRect& r);  // brush only
  void FrameRect(const TRect& r);  // 1-pixel brush-coloured frame
  void TextOut(int x, int y, const std::string& text);  // UTF-8
  int TextWidth(const std::string& text) const;
  int TextHeight(const std::string& text) const;

  TColor GetPixel(int x, int y) const;
  void SetPixel(int x, int y, TColor colour);

  void Draw(int x, int y, const TBitmap& source);
  void StretchDraw(const TRect& dest, const TBitmap& source);
  void CopyRect(const TRect& dest, const TBitmap& source, const TRect& sourceRect);

 private:
  TBitmap& bitmap_;
  TPoint penPos_;
};

}  // namespace pxv
