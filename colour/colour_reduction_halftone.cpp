// Serpentine error diffusion to the 215-colour halftone and to black and white.
// Even rows run left to right, odd rows right to left; each pixel is corrected
// by 12/32 of the error above, 12/32 of the previous pixel's and 5/32 of the one
// above behind it. Errors are kept as 16-bit integers.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "colour/colour_reduction_common.h"
#include "colour/colour_reduction_routines.h"
#include "platform/exceptions.h"

namespace pxv {
namespace {

// Halftone levels of blue, green and red (channel order of a 24-bit pixel).
constexpr std::array<int, 5> kBlueLevels{0, 64, 128, 192, 255};
constexpr std::array<int, 7> kGreenLevels{0, 43, 85, 128, 171, 214, 255};
constexpr std::array<int, 6> kRedLevels{0, 51, 102, 153, 204, 255};
// The first input of each level above level 0.
constexpr std::array<int, 4> kBlueStarts{32, 96, 160, 224};
constexpr std::array<int, 6> kGreenStarts{22, 64, 107, 150, 193, 234};
constexpr std::array<int, 5> kRedStarts{26, 77, 128, 179, 231};

constexpr int kRangeLow = -256, kRangeHigh = 512;

// Level index of every input from -256 to 512.
struct TRangeTable {
  std::array<std::uint8_t, kRangeHigh - kRangeLow + 1> Index{};
  template <std::size_t N>
  explicit TRangeTable(const std::array<int, N>& starts) {
    for (int v = kRangeLow; v <= kRangeHigh; ++v)
      Index[v - kRangeLow] = std::uint8_t(std::upper_bound(starts.begin(), starts.end(), v) - starts.begin());
  }
  int operator()(int v) const { return Index[std::clamp(v, kRangeLow, kRangeHigh) - kRangeLow]; }
};

constexpr std::array<TRGBQuad, 5> kExtraColours{{
    {0, 0, 128, 0}, {0, 128, 128, 0}, {128, 0, 128, 0}, {192, 192, 192, 0}, {128, 128, 128, 0}}};

// Picks the output of one pixel from its adjusted channels (blue, green, red)
// and gives the level each channel was taken to.
struct TColourQuantiser {
  TRangeTable Blue{kBlueStarts}, Green{kGreenStarts}, Red{kRedStarts};
  std::uint8_t operator()(const int adjusted[3], int level[3]) const {
    int b = Blue(adjusted[0]), g = Green(adjusted[1]), r = Red(adjusted[2]);
    level[0] = kBlueLevels[b];
    level[1] = kGreenLevels[g];
    level[2] = kRedLevels[r];
    return std::uint8_t(r * 35 + g * 5 + b);
  }
};

struct TBlackWhiteQuantiser {
  std::uint8_t operator()(const int adjusted[3], int level[3]) const {
    bool white = adjusted[0] + adjusted[1] + adjusted[2] >= 384;
    level[0] = level[1] = level[2] = white ? 255 : 0;
    return white ? 1 : 0;
  }
};

void CheckHalftoneInput(const TDIBImage& source, const char* routine) {
  if (source.Header.biCompression != BI_RGB)
    RaiseAssertion(std::string(routine) + ": Invalid DIB Format", __FILE__, __LINE__);
  int bits = source.Header.biBitCount;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24)
    RaiseAssertion(std::string(routine) + ": Invalid Bit Count", __FILE__, __LINE__);
  RequireCompleteRows(source, routine);
}

// One row in the given direction; above holds the previous row's errors, the
// row's own go to below. Entry x + 1 belongs to column x.
template <int Direction, class Quantiser>
void DiffuseRow(const std::uint8_t* bgr, int width, const std::int16_t* above, std::int16_t* below,
                const Quantiser& quantise, std::uint8_t* out) {
  int previous[3] = {0, 0, 0};
  int x = Direction > 0 ? 0 : width - 1;
  for (int n = 0; n < width; ++n, x += Direction) {
    const std::int16_t* up = above + 3 * (x + 1);
    const std::int16_t* behind = above + 3 * (x + 1 - Direction);
    int adjusted[3], level[3];
    for (int c = 0; c < 3; ++c)
      adjusted[c] = bgr[3 * x + c] - (12 * up[c] + 12 * previous[c] + 5 * behind[c]) / 32;
    out[x] = quantise(adjusted, level);
    std::int16_t* stored = below + 3 * (x + 1);
    for (int c = 0; c < 3; ++c) {
      stored[c] = std::int16_t(level[c] - adjusted[c]);
      previous[c] = stored[c];
    }
  }
}

template <class Quantiser>
TDIBImage Diffuse(const TDIBImage& source, int bits, bool useFMO, const Quantiser& quantise) {
  TDIBImage result = NewImageLike(source, bits, useFMO);
  const int width = source.Width();
  const std::size_t entries = 3 * (std::size_t(width) + 2);
  std::vector<std::int16_t> above(entries, 0), below(entries, 0);
  std::vector<std::uint8_t> bgr(3 * std::size_t(width)), out(static_cast<std::size_t>(width));
  for (int y = 0; y < source.Height(); ++y) {
    RowToBGR(source, MemoryRow(source, y), bgr.data());
    if (y & 1)
      DiffuseRow<-1>(bgr.data(), width, above.data(), below.data(), quantise, out.data());
    else
      DiffuseRow<+1>(bgr.data(), width, above.data(), below.data(), quantise, out.data());
    std::swap(above, below);
    PackIndices(out.data(), bits, width, MemoryRow(result, y));
  }
  return result;
}

}  // namespace

const std::array<TRGBQuad, 215>& EngineHalftonePalette() {
  static const std::array<TRGBQuad, 215> palette = [] {
    std::array<TRGBQuad, 215> p{};
    for (int r = 0; r < 6; ++r)
      for (int g = 0; g < 7; ++g)
        for (int b = 0; b < 5; ++b)
          p[r * 35 + g * 5 + b] = TRGBQuad{std::uint8_t(kBlueLevels[b]), std::uint8_t(kGreenLevels[g]),
                                           std::uint8_t(kRedLevels[r]), 0};
    std::copy(kExtraColours.begin(), kExtraColours.end(), p.begin() + 210);
    return p;
  }();
  return palette;
}

TDIBImage ConvertToHalfTone(const TDIBImage& source, bool useFMO) {
  CheckHalftoneInput(source, "ConvertToHalfTone");
  static const TColourQuantiser quantise;
  TDIBImage result = Diffuse(source, 8, useFMO, quantise);
  SetColourTable(result, EngineHalftonePalette());
  return result;
}

TDIBImage ConvertToHalfToneBW(const TDIBImage& source, bool useFMO) {
  CheckHalftoneInput(source, "ConvertToHalfToneBW");
  TDIBImage result = Diffuse(source, 1, useFMO, TBlackWhiteQuantiser{});
  SetBlackWhiteTable(result);
  return result;
}

}  // namespace pxv
