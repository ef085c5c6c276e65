#pragma once
// TCanvas: pen, brush and font drawing on a TBitmap.
// 15/16/24/32-bit pictures are painted through a QImage view of their rows;
// palette pictures get the shape rasterised without anti-aliasing, each of its
// pixels taking the palette entry nearest to the colour. Nothing is
// anti-aliased, text included. Shapes work without a QGuiApplication; text
// needs one and raises EInvalidGraphicOperation without it.
#include <span>
#include <string>

#include "platform/colour_types.h"
#include "platform/geometry.h"

namespace pxv {

class TBitmap;
enum class TShape;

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
  int Height = 12;  // pixels (a negative value counts as its magnitude)
  TColor Color = clBlack;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  // Off: glyphs keep their outlines' own shapes and advances, so the same text
  // at three times the size covers three times the area (the smoothed text
  // writer draws one size over the other).
  bool Hinted = true;

  // Size in points at the screen's 96 pixels per inch, rounded half away from zero.
  int Size() const;
  void SetSize(int points);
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
  // Draws from the pen position to (x, y) and moves the pen there. A 1-pixel
  // pen leaves out the end point, as LineTo does; a wider pen has round ends.
  void LineTo(int x, int y);
  // Outline with the pen, inside filled with the brush (unless bsClear). The
  // shape covers x1 .. x2 - 1 and y1 .. y2 - 1 (corners in any order); a pen
  // wider than 1 is centred on that outline, with square corners.
  void Rectangle(int x1, int y1, int x2, int y2);
  void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
  void Ellipse(int x1, int y1, int x2, int y2);  // inscribed in the Rectangle area
  // Closed outline through the points with the pen; pixels whose centres lie
  // inside (alternate filling) take the brush unless it is bsClear.
  void Polygon(std::span<const TPoint> points);
  void FillRect(const TRect& r);  // brush only
  void FrameRect(const TRect& r);  // 1-pixel brush-coloured frame
  // UTF-8 text with its cell's top-left at (x, y), on a brush-coloured cell
  // unless the brush is bsClear; the pen moves to the end of the text.
  void TextOut(int x, int y, const std::string& text);
  int TextWidth(const std::string& text) const;
  int TextHeight(const std::string& text) const;

  TColor GetPixel(int x, int y) const;
  void SetPixel(int x, int y, TColor colour);

  // Copies (stretching when the sizes differ, by StretchMode) onto this
  // picture; see platform/stretch.h for reversed rectangles and clipping. The
  // source may be this canvas's own picture.
  void Draw(int x, int y, const TBitmap& source);
  void StretchDraw(const TRect& dest, const TBitmap& source);
  void CopyRect(const TRect& dest, const TBitmap& source, const TRect& sourceRect);

 private:
  void Outlined(TShape shape, int x1, int y1, int x2, int y2);

  TBitmap& bitmap_;
  TPoint penPos_;
};

}  // namespace pxv
