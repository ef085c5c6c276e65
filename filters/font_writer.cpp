#include "filters/font_writer.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "filters/filter_families.h"
#include "platform/parallel.h"
#include "platform/picture_budget.h"

namespace pxv {
namespace {

// Rows per band of the parallel loops: enough work per band to be worth it.
constexpr std::size_t kRowsPerBand = 8;

// The font at that size in points, without hinting: hinting fits each size to
// the pixel grid on its own, and the 3× text would drift away from the 1×
// shape (by several pixels along a line).
TFont Unhinted(TFont font, int points) {
  font.SetSize(points);
  font.Hinted = false;
  return font;
}

// The background enlarged by exactly 3: every pixel becomes a 3 × 3 block of
// itself, so a block without text averages back to its own value.
void EnlargeThreeTimes(const TBitmap& background, TBitmap& large) {
  const int width = background.Width();
  const std::size_t rowBytes = 9 * std::size_t(width);
  ParallelFor(std::size_t(background.Height()), kRowsPerBand, [&](std::size_t begin, std::size_t end) {
    for (std::size_t j = begin; j < end; ++j) {
      const std::uint8_t* from = background.ScanLine(int(j));
      std::uint8_t* to = large.ScanLine(int(3 * j));
      for (int i = 0; i < width; ++i, from += 3, to += 9) {
        std::memcpy(to, from, 3);
        std::memcpy(to + 3, from, 3);
        std::memcpy(to + 6, from, 3);
      }
      std::memcpy(large.ScanLine(int(3 * j + 1)), large.ScanLine(int(3 * j)), rowBytes);
      std::memcpy(large.ScanLine(int(3 * j + 2)), large.ScanLine(int(3 * j)), rowBytes);
    }
  });
}

// Each pixel of `background` under the mask (black, first byte 0) becomes the
// average of its 3 × 3 block of `large`, each channel rounded toward zero.
void AverageUnderMask(const TBitmap& mask, const TBitmap& large, TBitmap& background) {
  const int width = background.Width();
  ParallelFor(std::size_t(background.Height()), kRowsPerBand, [&](std::size_t begin, std::size_t end) {
    for (std::size_t j = begin; j < end; ++j) {
      const std::uint8_t* m = mask.ScanLine(int(j));
      std::uint8_t* out = background.ScanLine(int(j));
      const std::uint8_t* block[3] = {large.ScanLine(int(3 * j)), large.ScanLine(int(3 * j + 1)),
                                      large.ScanLine(int(3 * j + 2))};
      for (int i = 0; i < width; ++i) {
        if (m[3 * i] != 0) continue;
        for (int channel = 0; channel < 3; ++channel) {
          int sum = 0;
          for (const std::uint8_t* row : block) {
            const std::uint8_t* p = row + 9 * std::size_t(i) + channel;
            sum += p[0] + p[3] + p[6];
          }
          out[3 * i + channel] = std::uint8_t(sum / 9);
        }
      }
    }
  });
}

// The masked pixels of `result` (the picture's area from (left, top)) go back
// onto the picture; the others are left exactly as they are.
void CopyBackUnderMask(const TBitmap& mask, const TBitmap& result, TBitmap& picture, int left, int top) {
  const bool direct = picture.PixelFormat() == TPixelFormat::pf24bit;
  for (int j = 0; j < result.Height(); ++j) {
    const std::uint8_t* m = mask.ScanLine(j);
    const std::uint8_t* from = result.ScanLine(j);
    std::uint8_t* to = direct ? picture.ScanLine(top + j) + 3 * std::size_t(left) : nullptr;
    for (int i = 0; i < result.Width(); ++i) {
      if (m[3 * i] != 0) continue;
      const std::uint8_t* p = from + 3 * i;
      if (direct)
        std::memcpy(to + 3 * i, p, 3);
      else
        picture.SetPixel(left + i, top + j, RGB(p[2], p[1], p[0]));
    }
  }
}

}  // namespace

void WriteAntialiasedText(TBitmap& picture, const TFontWriting& writing) {
  const int s3 = writing.Size / 3 * 3;
  if (s3 <= 0 || writing.Text.empty() || picture.Empty()) return;
  const TFont small = Unhinted(writing.Font, s3);
  const TFont large = Unhinted(writing.Font, 3 * s3);

  TBitmap probe(1, 1, TPixelFormat::pf24bit);
  TCanvas measure(probe);
  measure.Font = small;
  const std::int64_t tw = measure.TextWidth(writing.Text), th = measure.TextHeight(writing.Text);

  // Only the part of the text's rectangle inside the picture is worked on, so
  // a huge size on a small picture costs no more than the picture.
  const std::int64_t x = writing.X, y = writing.Y;
  const std::int64_t left = std::max<std::int64_t>(0, x), top = std::max<std::int64_t>(0, y);
  const std::int64_t right = std::min<std::int64_t>(picture.Width(), x + tw);
  const std::int64_t bottom = std::min<std::int64_t>(picture.Height(), y + th);
  if (right <= left || bottom <= top) return;
  // Where the text's cell starts, relative to the area, at three times the
  // size; a start too far out to address draws nothing.
  const std::int64_t dx = x - left, dy = y - top;
  if (3 * dx < INT_MIN / 2 || 3 * dy < INT_MIN / 2) return;
  const int aw = int(right - left), ah = int(bottom - top);
  CheckPictureBudget(3 * std::uint64_t(aw), 3 * std::uint64_t(ah), 24);

  TBitmap background(aw, ah, TPixelFormat::pf24bit);
  TCanvas(background).CopyRect(Rect(0, 0, aw, ah), picture, Rect(int(left), int(top), int(right), int(bottom)));

  TBitmap enlarged(3 * aw, 3 * ah, TPixelFormat::pf24bit);
  EnlargeThreeTimes(background, enlarged);
  TCanvas text(enlarged);
  text.Font = large;
  text.Brush.Style = TBrushStyle::bsClear;
  text.TextOut(int(3 * dx), int(3 * dy), writing.Text);

  // The text's shape grown by one pixel in every direction: the text in black
  // at its own place and at its eight neighbours'.
  TBitmap mask(aw, ah, TPixelFormat::pf24bit);
  TCanvas shape(mask);
  shape.Font = small;
  shape.Font.Color = clBlack;
  shape.Brush.Style = TBrushStyle::bsClear;
  for (int oy = -1; oy <= 1; ++oy)
    for (int ox = -1; ox <= 1; ++ox) shape.TextOut(int(dx) + ox, int(dy) + oy, writing.Text);

  AverageUnderMask(mask, enlarged, background);
  CopyBackUnderMask(mask, background, picture, int(left), int(top));
}

namespace {

constexpr TTrueColourFilter kFontWriterFilters[] = {
    {TFilterCode::AntialiasFont, {"AntialiasFont1", "アンチエイリアスフォント", TFilterDialogKind::FontWriter},
     [](TBitmap& picture, const TFilterArguments& arguments) {
       if (const auto* writing = std::any_cast<TFontWriting>(&arguments.Options))
         WriteAntialiasedText(picture, *writing);
     }},
};

}  // namespace

TFilterFamily FontWriterFilterFamily() { return {kFontWriterFilters, {}}; }

}  // namespace pxv
