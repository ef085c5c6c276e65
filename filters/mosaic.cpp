#include "filters/mosaic.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "filters/filter_families.h"
#include "filters/filter_table.h"
#include "platform/canvas.h"

namespace pxv {
namespace {

// The pixels a text covers when the canvas writes it with its top-left at
// (0, 0), as runs per row: text is never anti-aliased, so writing it at
// another place covers the same pixels moved there, and the mask is made once
// per text instead of once per cell.
struct TTextRun {
  int Dy, X0, Length;
};

class TTextMasks {
 public:
  explicit TTextMasks(const TFont& font) : font_(font) {}

  const std::vector<TTextRun>& Of(const std::string& text) {
    auto [entry, added] = masks_.try_emplace(text);
    if (added) entry->second = Draw(text);
    return entry->second;
  }

 private:
  std::vector<TTextRun> Draw(const std::string& text) const {
    TBitmap scratch(1, 1, TPixelFormat::pf24bit);
    TCanvas measure(scratch);
    measure.Font = font_;
    // Room around the text for glyphs that reach outside their cell.
    const int margin = std::max(8, font_.Height);
    scratch = TBitmap(measure.TextWidth(text) + 2 * margin, measure.TextHeight(text) + 2 * margin, TPixelFormat::pf24bit);
    TCanvas canvas(scratch);
    canvas.Brush.Color = clBlack;
    canvas.FillRect(Rect(0, 0, scratch.Width(), scratch.Height()));
    canvas.Font = font_;
    canvas.Font.Color = clWhite;
    canvas.Brush.Style = TBrushStyle::bsClear;
    canvas.TextOut(margin, margin, text);
    std::vector<TTextRun> runs;
    for (int y = 0; y < scratch.Height(); ++y) {
      const std::uint8_t* row = scratch.ScanLine(y);
      for (int x = 0; x < scratch.Width();) {
        if (row[3 * x] == 0) {
          ++x;
          continue;
        }
        const int start = x;
        while (x < scratch.Width() && row[3 * x] != 0) ++x;
        runs.push_back({y - margin, start - margin, x - start});
      }
    }
    return runs;
  }

  TFont font_;
  std::map<std::string, std::vector<TTextRun>> masks_;
};

void PaintRuns(TBitmap& picture, const std::vector<TTextRun>& runs, int left, int top, const std::uint8_t* bgr) {
  for (const TTextRun& run : runs) {
    const int y = top + run.Dy;
    if (y < 0 || y >= picture.Height()) continue;
    const int from = std::max(0, left + run.X0), to = std::min(picture.Width(), left + run.X0 + run.Length);
    std::uint8_t* p = picture.ScanLine(y) + 3 * std::size_t(std::max(0, from));
    for (int x = from; x < to; ++x, p += 3) std::copy_n(bgr, 3, p);
  }
}

// The whole cell in one colour, row by row: what a filled rectangle with a
// 1-pixel pen of the same colour draws.
void FillCell(TBitmap& picture, int left, int top, int width, int height, const std::uint8_t* bgr) {
  const int right = std::min(picture.Width(), left + width), bottom = std::min(picture.Height(), top + height);
  for (int y = top; y < bottom; ++y) {
    std::uint8_t* p = picture.ScanLine(y) + 3 * std::size_t(left);
    for (int x = left; x < right; ++x, p += 3) std::copy_n(bgr, 3, p);
  }
}

}  // namespace

int MosaicProgress(int column, int columns) {
  if (columns <= 1) return 100;
  return int(std::int64_t(column) * 100 / (columns - 1));
}

void MosaicPass(TBitmap& preview, const TBitmap& source, const TMosaicSettings& settings, TMosaicState& state,
                const std::function<void(int)>& progress) {
  const int w = settings.CellWidth, h = settings.CellHeight;
  if (w <= 0 || h <= 0) return;
  const int columns = source.Width() / w, rows = source.Height() / h;
  TCanvas canvas(preview);
  canvas.Font.Bold = true;
  canvas.Font.SetSize((w + h) / 2);
  TTextMasks masks(canvas.Font);
  std::uniform_int_distribution<int> number(0, 999);
  if (settings.Shape == TMosaicShape::Line) state.PenWidth = (w + h) / 2;
  if (settings.Shape == TMosaicShape::ThinLine) state.PenWidth = (w + h) / 4;
  canvas.Pen.Width = state.PenWidth;

  for (int a = 0; a < columns; ++a) {
    for (int c = 0; c < rows; ++c) {
      const int x = a * w, y = c * h;
      const std::uint8_t* bgr = source.ScanLine(y) + 3 * std::size_t(x);
      const TColor colour = RGB(bgr[2], bgr[1], bgr[0]);
      switch (settings.Shape) {
        case TMosaicShape::Square:
          if (state.PenWidth <= 1) {
            FillCell(preview, x, y, w, h, bgr);
            break;
          }
          [[fallthrough]];
        case TMosaicShape::Circle:
          canvas.Pen.Color = canvas.Brush.Color = colour;
          canvas.Brush.Style = TBrushStyle::bsSolid;
          if (settings.Shape == TMosaicShape::Circle)
            canvas.Ellipse(x, y, x + w, y + h);
          else
            canvas.Rectangle(x, y, x + w, y + h);
          break;
        case TMosaicShape::Line:
        case TMosaicShape::ThinLine:
          canvas.Pen.Color = colour;
          canvas.MoveTo(x, y);
          canvas.LineTo(x + w, y + h);
          break;
        case TMosaicShape::RandomNumber:
        case TMosaicShape::RandomJapanese: {
          const std::string shown = settings.Shape == TMosaicShape::RandomNumber ? std::to_string(number(state.Random)) : "いろ";
          PaintRuns(preview, masks.Of(shown), x, y, bgr);
          break;
        }
      }
    }
    if (progress) progress(MosaicProgress(a, columns));
  }
}

namespace {

// The dialog has drawn the mosaic on its own copy; the finished picture comes
// in as the arguments' Options.
constexpr TTrueColourFilter kMosaicFilters[] = {
    {TFilterCode::MosaicPattern, {"MosaicPattern1", "モザイクパターン", TFilterDialogKind::MosaicSize},
     [](TBitmap& picture, const TFilterArguments& arguments) {
       if (const auto* mosaic = std::any_cast<TBitmap>(&arguments.Options)) picture = *mosaic;
     },
     false},
};

}  // namespace

TFilterFamily MosaicFilterFamily() { return {kMosaicFilters, {}}; }

}  // namespace pxv
