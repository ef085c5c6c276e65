#include "filters/colour_filters.h"

#include "filters/filter_arithmetic.h"
#include "filters/filter_families.h"
#include "filters/histogram.h"
#include "filters/luminance.h"
#include "filters/pixel_loops.h"

namespace pxv {
namespace {

TChannelTable ShiftTable(int shift) {
  return ChannelTableOf([shift](int v) { return ClampToByte(Extended(v + shift)); });
}

const TChannelTable kIdentity = ChannelTableOf([](int v) { return v; });
const TChannelTable kZero{};

}  // namespace

void ColourCorrect(TBitmap& picture, const TColourSliders& sliders) {
  ApplyChannelTables(picture, ShiftTable(sliders.Blue), ShiftTable(sliders.Green), ShiftTable(sliders.Red));
}

void Contrast(TBitmap& picture, int strength) {
  const Extended factor = Extended(strength) / 100;
  ApplyChannelTable(picture, ChannelTableOf([factor](int v) { return ClampToByte(v + factor * (v - 127.5L)); }));
}

void LuminanceGrey(TBitmap& picture) {
  ForEachPixel(picture, [](std::uint8_t* p) { p[0] = p[1] = p[2] = std::uint8_t(LuminanceOf(p[0], p[1], p[2])); });
}

void HueSum(TBitmap& picture) {
  ForEachPixel(picture, [](std::uint8_t* p) {
    const int b = (p[0] + p[1] + p[2]) / 3;
    const int g = (b + p[1] + p[2]) / 3;
    const int r = (b + g + p[2]) / 3;
    p[0] = std::uint8_t(b);
    p[1] = std::uint8_t(g);
    p[2] = std::uint8_t(r);
  });
}

void Binarise(TBitmap& picture, int threshold) {
  ForEachPixel(picture, [threshold](std::uint8_t* p) {
    const int sum = p[0] + p[1] + p[2];
    const std::uint8_t v = sum == 0 || sum / 3 < threshold ? 0 : 255;
    p[0] = p[1] = p[2] = v;
  });
}

int BinariseThreshold(const TBitmap& picture) { return MostFrequentValue(CountHistogram(picture, hmRgb)); }

void SuperBinarise(TBitmap& picture) {
  ApplyChannelTable(picture, ChannelTableOf([](int v) { return v >= 128 ? 255 : 0; }));
}

void DeleteColour(TBitmap& picture, int variant) {
  // Which of blue, green, red remain, by variant.
  static constexpr bool kKeeps[6][3] = {{true, false, false}, {false, true, false}, {false, false, true},
                                        {true, true, false},  {false, true, true},  {true, false, true}};
  if (variant < 0 || variant > 5) return;
  const auto& keeps = kKeeps[variant];
  ApplyChannelTables(picture, keeps[0] ? kIdentity : kZero, keeps[1] ? kIdentity : kZero,
                     keeps[2] ? kIdentity : kZero);
}

void MaxColour(TBitmap& picture) {
  ForEachPixel(picture, [](std::uint8_t* p) {
    const std::uint8_t b = p[0], g = p[1], r = p[2];
    if (b >= g && b >= r) p[1] = p[2] = 0;
    else if (g >= r) p[0] = p[2] = 0;
    else p[0] = p[1] = 0;
  });
}

namespace {

template <int Code>
void DeleteColourFilter(TBitmap& picture, const TFilterArguments&) {
  DeleteColour(picture, Code - 30);
}

constexpr TTrueColourFilter kColourFilters[] = {
    {12, [](TBitmap& p, const TFilterArguments& a) { ColourCorrect(p, a.Colour); }},
    {16, [](TBitmap& p, const TFilterArguments& a) { Contrast(p, a.Strength); }},
    {26, [](TBitmap& p, const TFilterArguments&) { LuminanceGrey(p); }},
    {27, [](TBitmap& p, const TFilterArguments&) { HueSum(p); }},
    {28, [](TBitmap& p, const TFilterArguments&) { Binarise(p, BinariseThreshold(p)); }},
    {29, [](TBitmap& p, const TFilterArguments&) { SuperBinarise(p); }},
    {30, DeleteColourFilter<30>},
    {31, DeleteColourFilter<31>},
    {32, DeleteColourFilter<32>},
    {33, DeleteColourFilter<33>},
    {34, DeleteColourFilter<34>},
    {35, DeleteColourFilter<35>},
    {37, [](TBitmap& p, const TFilterArguments&) { MaxColour(p); }},
};

}  // namespace

TFilterFamily ColourFilterFamily() { return {kColourFilters, {}}; }

}  // namespace pxv
