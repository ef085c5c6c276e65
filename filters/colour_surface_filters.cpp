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

template <class ChannelOp>
void ApplyPerChannel(TBitmap& picture, const TSurfaceArguments& colour, const ChannelOp& op) {
  const auto table = [&](int slider) { return ChannelTableOf([&](int v) { return op(v, slider & 0xFF); }); };
  ApplyChannelTables(picture, table(colour.Blue), table(colour.Green), table(colour.Red));
}

}  // namespace

void Negative(TBitmap& picture) { ApplyChannelTable(picture, ChannelTableOf([](int v) { return 255 - v; })); }

void AndColour(TBitmap& picture, const TSurfaceArguments& colour) {
  ApplyPerChannel(picture, colour, [](int v, int c) { return v & c; });
}

void OrColour(TBitmap& picture, const TSurfaceArguments& colour) {
  ApplyPerChannel(picture, colour, [](int v, int c) { return v | c; });
}

void Cellophane(TBitmap& picture, const TSurfaceArguments& colour) {
  const auto a = std::size_t(colour.Alpha & 0xFF);
  ApplyPerChannel(picture, colour, [a](int v, int c) {
    return kMultiplyTable[a][std::size_t(v)] + kMultiplyTable[std::size_t(c)][255 - a];
  });
}

namespace {

constexpr TSurfaceFilter kColourSurfaceFilters[] = {
    {2, [](TTC& s, const TSurfaceArguments&) { s.Invert(); },
     [](TBitmap& p, const TSurfaceArguments&) { Negative(p); }},
    {4, [](TTC& s, const TSurfaceArguments& a) { s.FillBlend(0, 0, a.Alpha, a.Colour(), s.Height(), s.Width()); },
     Cellophane},
    {8, [](TTC& s, const TSurfaceArguments& a) { s.AndAll(a.Colour()); }, AndColour},
    {9, [](TTC& s, const TSurfaceArguments& a) { s.OrAll(a.Colour()); }, OrColour},
};

}  // namespace

TFilterFamily ColourSurfaceFilterFamily() { return {{}, kColourSurfaceFilters}; }

}  // namespace pxv
