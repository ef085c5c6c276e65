// The colour filters of the surface runner. Each works on whole pixel values
// of the surface; on 24-bit rows the same operation is a table per channel,
// whose bytes are those the surface road leaves once its fourth byte is
// dropped.
#include "filters/colour_filters.h"
#include "filters/filter_arithmetic.h"
#include "filters/filter_families.h"
#include "filters/pixel_loops.h"
#include "filters/true_canvas.h"

namespace pxv {
namespace {

// Each channel's low 8 bits of its slider, repeated along a row.
std::vector<std::uint8_t> SliderPattern(const TBitmap& picture, const TSurfaceArguments& colour) {
  return RowPattern(picture.Width(), std::uint8_t(colour.Blue), std::uint8_t(colour.Green), std::uint8_t(colour.Red));
}

}  // namespace

void Negative(TBitmap& picture) {
  ForEachRow(picture, [](std::uint8_t* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) p[i] = std::uint8_t(~p[i]);
  });
}

void AndColour(TBitmap& picture, const TSurfaceArguments& colour) {
  CombineWithPattern(picture, SliderPattern(picture, colour), [](std::uint8_t v, std::uint8_t c) { return v & c; });
}

void OrColour(TBitmap& picture, const TSurfaceArguments& colour) {
  CombineWithPattern(picture, SliderPattern(picture, colour), [](std::uint8_t v, std::uint8_t c) { return v | c; });
}

void Cellophane(TBitmap& picture, const TSurfaceArguments& colour) {
  const auto a = std::uint16_t(colour.Alpha & 0xFF);
  // The colour's share T[c][255 − a] is the same for every pixel.
  const auto share = [&](int c) { return kMultiplyTable[std::size_t(c & 0xFF)][255 - a]; };
  const auto pattern = RowPattern(picture.Width(), share(colour.Blue), share(colour.Green), share(colour.Red));
  CombineWithPattern(picture, pattern, [a](std::uint8_t v, std::uint8_t share) {
    return FloorDiv255(std::uint16_t(a * v)) + share;
  });
}

namespace {

using K = TFilterCode;
using D = TFilterDialogKind;

constexpr TSurfaceFilter kColourSurfaceFilters[] = {
    {K::Negative, {"Negative1", "ネガ・反転"}, [](TTC& s, const TSurfaceArguments&) { s.Invert(); },
     [](TBitmap& p, const TSurfaceArguments&) { Negative(p); }},
    {K::Cellophane, {"Cellophane1", "セロファン", D::Colour, ColourArguments(0, 255, 128, true)},
     [](TTC& s, const TSurfaceArguments& a) { s.FillBlend(0, 0, a.Alpha, a.Colour(), s.Height(), s.Width()); },
     Cellophane},
    {K::AndColour, {"AndOperation1", "ＡＮＤ演算処理", D::Colour, ColourArguments(0, 255, 128, false)},
     [](TTC& s, const TSurfaceArguments& a) { s.AndAll(a.Colour()); }, AndColour},
    {K::OrColour, {"OrOperation1", "ＯＲ演算処理", D::Colour, ColourArguments(0, 255, 128, false)},
     [](TTC& s, const TSurfaceArguments& a) { s.OrAll(a.Colour()); }, OrColour},
};

}  // namespace

TFilterFamily ColourSurfaceFilterFamily() { return {{}, kColourSurfaceFilters}; }

}  // namespace pxv
