#include "filters/colour_filters.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "filters/filter_arithmetic.h"
#include "filters/filter_families.h"
#include "filters/histogram.h"
#include "filters/luminance.h"
#include "filters/pixel_loops.h"

namespace pxv {
void ColourCorrect(TBitmap& picture, const TColourSliders& sliders) {
  // clamp of a whole number is the plain clamp to 0..255.
  const auto shifts = RowPattern(picture.Width(), std::int16_t(sliders.Blue), std::int16_t(sliders.Green),
                                 std::int16_t(sliders.Red));
  CombineWithPattern(picture, shifts, [](std::uint8_t v, std::int16_t shift) {
    return std::clamp<std::int16_t>(std::int16_t(v + shift), 0, 255);
  });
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
  // The result by B + G + R: black for 0 and for greys below the threshold.
  std::array<std::uint8_t, 766> bySum{};
  for (int sum = 1; sum < 766; ++sum) bySum[std::size_t(sum)] = sum / 3 < threshold ? 0 : 255;
  ForEachPixel(picture, [&bySum](std::uint8_t* p) { p[0] = p[1] = p[2] = bySum[std::size_t(p[0] + p[1] + p[2])]; });
}

int BinariseThreshold(const TBitmap& picture) { return MostFrequentValue(CountHistogram(picture, hmRgb)); }

void SuperBinarise(TBitmap& picture) {
  ForEachRow(picture, [](std::uint8_t* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) p[i] = p[i] >= 128 ? 255 : 0;
  });
}

void DeleteColour(TBitmap& picture, int variant) {
  // Which of blue, green, red remain, by variant.
  static constexpr std::uint8_t kKeeps[6][3] = {{0xFF, 0, 0},    {0, 0xFF, 0},    {0, 0, 0xFF},
                                                {0xFF, 0xFF, 0}, {0, 0xFF, 0xFF}, {0xFF, 0, 0xFF}};
  if (variant < 0 || variant > 5) return;
  const auto& keeps = kKeeps[variant];
  const auto mask = RowPattern(picture.Width(), keeps[0], keeps[1], keeps[2]);
  CombineWithPattern(picture, mask, [](std::uint8_t v, std::uint8_t keep) { return v & keep; });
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

template <TFilterCode Code>
void DeleteColourFilter(TBitmap& picture, const TFilterArguments&) {
  DeleteColour(picture, int(Code) - int(TFilterCode::KeepBlue));
}

using K = TFilterCode;
using D = TFilterDialogKind;

constexpr TTrueColourFilter kColourFilters[] = {
    {K::ColourCorrect, {"ColourCorrect1", "色補正", D::Colour, ColourArguments(-100, 100, 0, true)},
     [](TBitmap& p, const TFilterArguments& a) { ColourCorrect(p, a.Colour); }},
    {K::Contrast, {"Contrast1", "コントラスト", D::Strength, {{{"strength", 0, 100, 50}}}},
     [](TBitmap& p, const TFilterArguments& a) { Contrast(p, a.Strength); }},
    {K::LuminanceSum, {"Sum1", "相和"}, [](TBitmap& p, const TFilterArguments&) { LuminanceGrey(p); }},
    {K::HueSum, {"HueSum1", "色相和"}, [](TBitmap& p, const TFilterArguments&) { HueSum(p); }},
    {K::Binarise, {"Binarise1", "二値化"},
     [](TBitmap& p, const TFilterArguments&) { Binarise(p, BinariseThreshold(p)); }},
    {K::SuperBinarise, {"SuperBinarise1", "スーパー二値化"},
     [](TBitmap& p, const TFilterArguments&) { SuperBinarise(p); }},
    {K::KeepBlue, {"DeleteBlue1", "青"}, DeleteColourFilter<K::KeepBlue>},
    {K::KeepYellowGreen, {"DeleteYellowGreen1", "黄緑"}, DeleteColourFilter<K::KeepYellowGreen>},
    {K::KeepRed, {"DeleteRed1", "赤"}, DeleteColourFilter<K::KeepRed>},
    {K::KeepAqua, {"DeleteAqua1", "水"}, DeleteColourFilter<K::KeepAqua>},
    {K::KeepYellow, {"DeleteYellow1", "黄"}, DeleteColourFilter<K::KeepYellow>},
    {K::KeepPurple, {"DeletePurple1", "紫"}, DeleteColourFilter<K::KeepPurple>},
    {K::MaxColour, {"MaxColour1", "マックス色値"}, [](TBitmap& p, const TFilterArguments&) { MaxColour(p); }},
};

}  // namespace

TFilterFamily ColourFilterFamily() { return {kColourFilters, {}}; }

}  // namespace pxv
