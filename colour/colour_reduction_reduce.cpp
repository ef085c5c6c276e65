// The palette-building reductions: true colour to 256 or 16 colours by the 5-6-5
// histogram (low quality) or by a decision tree over every pixel (high quality),
// and 256 to 16 colours over the colour table.
#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "colour/colour_reduction_common.h"
#include "colour/colour_reduction_routines.h"
#include "platform/exceptions.h"
#include "platform/parallel.h"

namespace pxv {
namespace {

// Writes one result row from per-pixel palette indices.
// Rows per band of the parallel tree walk.
constexpr std::size_t kWalkRows = 64;

class TIndexRows {
 public:
  TIndexRows(TDIBImage& result) : result_(result), indices_(static_cast<std::size_t>(result.Width())) {}
  std::uint8_t* Indices() { return indices_.data(); }
  void Store(int y) { PackIndices(indices_.data(), result_.Header.biBitCount, result_.Width(), MemoryRow(result_, y)); }

 private:
  TDIBImage& result_;
  std::vector<std::uint8_t> indices_;
};

TDIBImage ResultWithPalette(const TDIBImage& source, int bits, const TSplitPalette& palette, bool useFMO) {
  TDIBImage result = NewImageLike(source, bits, useFMO);
  SetColourTable(result, std::span(palette.Colors.data(), std::size_t(palette.Count)));
  return result;
}

inline std::uint32_t CellOf(const std::uint8_t* bgr) {
  return std::uint32_t(bgr[2] >> 3) << 11 | std::uint32_t(bgr[1] >> 2) << 5 | std::uint32_t(bgr[0] >> 3);
}

TDIBImage ReduceLow(const TDIBImage& source, int bits, bool useFMO, TSplitSteps& steps, const char* routine) {
  std::string check = std::string(routine) + ": Invalid Bitcount";
  RequireBitCount(source, 24, true, check.c_str());
  RequireCompleteRows(source, routine);
  const int width = source.Width(), height = source.Height();

  // Each cell sums the low bits the key drops and counts its pixels.
  struct TCell {
    std::uint32_t Red, Green, Blue, Count;
  };
  std::vector<TCell> cells(65536, TCell{0, 0, 0, 0});
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* p = MemoryRow(source, y);
    for (int x = 0; x < width; ++x, p += 3) {
      TCell& c = cells[CellOf(p)];
      c.Red += p[2] & 7;
      c.Green += p[1] & 3;
      c.Blue += p[0] & 7;
      ++c.Count;
    }
  }
  std::vector<TColourSample> samples;
  for (std::uint32_t key = 0; key < 65536; ++key) {
    const TCell& c = cells[key];
    if (c.Count == 0) continue;
    samples.push_back(TColourSample{std::int32_t(c.Red / c.Count + (key >> 11) * 8),
                                    std::int32_t(c.Green / c.Count + ((key >> 5) & 63) * 4),
                                    std::int32_t(c.Blue / c.Count + (key & 31) * 8), c.Count, key});
  }
  cells = {};
  TSplitPalette palette =
      TSplitBox<TColourSample>(bits, steps, nullptr).Run(samples.data(), samples.data() + samples.size());
  std::vector<std::uint8_t> indexOfCell(65536, 0);
  for (const TColourSample& s : samples) indexOfCell[s.Key] = std::uint8_t(s.Weight);

  TDIBImage result = ResultWithPalette(source, bits, palette, useFMO);
  TIndexRows rows(result);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* p = MemoryRow(source, y);
    std::uint8_t* indices = rows.Indices();
    for (int x = 0; x < width; ++x, p += 3) indices[x] = indexOfCell[CellOf(p)];
    rows.Store(y);
  }
  return result;
}

// The split over every pixel with weight 1 is the split over the distinct
// colours weighted by their pixel counts: the sums are the same integers and
// pixels of one colour always fall on the same side of a cut. A photograph has
// far fewer colours than pixels, so this is what the split works on. The
// samples come in key order (red, green, blue), however they were counted.
constexpr std::size_t kCountTableColours = std::size_t(1) << 24;
constexpr std::size_t kCountTablePixels = std::size_t(1) << 20;  // below: sorting the keys is cheaper

inline std::uint32_t ColourKey(const std::uint8_t* bgr) {
  return std::uint32_t(bgr[2]) << 16 | std::uint32_t(bgr[1]) << 8 | bgr[0];
}

TColourSample SampleOf(std::uint32_t key, std::uint32_t count) {
  return TColourSample{std::int32_t(key >> 16), std::int32_t(key >> 8 & 0xFF), std::int32_t(key & 0xFF), count, key};
}

std::vector<TColourSample> DistinctColours(const TDIBImage& source) {
  const int width = source.Width(), height = source.Height();
  const std::size_t pixels = std::size_t(width) * std::size_t(height);
  std::vector<TColourSample> samples;
  if (pixels < kCountTablePixels) {
    std::vector<std::uint32_t> keys;
    keys.reserve(pixels);
    for (int y = 0; y < height; ++y) {
      const std::uint8_t* p = MemoryRow(source, y);
      for (int x = 0; x < width; ++x, p += 3) keys.push_back(ColourKey(p));
    }
    std::sort(keys.begin(), keys.end());
    for (std::size_t i = 0; i < keys.size();) {
      std::size_t j = i;
      while (j < keys.size() && keys[j] == keys[i]) ++j;
      samples.push_back(SampleOf(keys[i], std::uint32_t(j - i)));
      i = j;
    }
    return samples;
  }
  // A count per possible colour, filled by bands of rows in parallel.
  std::vector<std::uint32_t> counts(kCountTableColours);
  ParallelFor(std::size_t(height), kWalkRows, [&](std::size_t begin, std::size_t end) {
    for (int y = int(begin); y < int(end); ++y) {
      const std::uint8_t* p = MemoryRow(source, y);
      for (int x = 0; x < width; ++x, p += 3)
        std::atomic_ref<std::uint32_t>(counts[ColourKey(p)]).fetch_add(1, std::memory_order_relaxed);
    }
  });
  constexpr std::size_t kKeysPerBand = std::size_t(1) << 16;
  std::vector<std::vector<TColourSample>> bands(kCountTableColours / kKeysPerBand);
  ParallelFor(kCountTableColours, kKeysPerBand, [&](std::size_t begin, std::size_t end) {
    std::vector<TColourSample>& band = bands[begin / kKeysPerBand];
    for (std::size_t key = begin; key < end; ++key)
      if (counts[key] != 0) band.push_back(SampleOf(std::uint32_t(key), counts[key]));
  });
  for (const std::vector<TColourSample>& band : bands) samples.insert(samples.end(), band.begin(), band.end());
  return samples;
}

TDIBImage ReduceHigh(const TDIBImage& source, int bits, bool useFMO, TSplitSteps& steps, const char* routine) {
  std::string check = std::string(routine) + ": Invalid Bitcount";
  RequireBitCount(source, 24, true, check.c_str());
  RequireCompleteRows(source, routine);
  const int width = source.Width(), height = source.Height();

  std::vector<TColourSample> colours = DistinctColours(source);
  auto tree = std::make_unique<TDecisionTree>();
  TSplitPalette palette =
      TSplitBox<TColourSample>(bits, steps, tree.get()).Run(colours.data(), colours.data() + colours.size());
  colours = {};

  // The walk needs only the integer cut and the children of each node.
  struct TStep {
    std::uint8_t Axis, Index;
    std::int16_t Cut, Lower, Upper;
  };
  std::array<TStep, kMaxTreeNodes> nodes{};
  for (int i = 0; i < tree->Count; ++i) {
    const TTreeNode& n = tree->Nodes[i];
    nodes[i] = TStep{n.Axis, n.PaletteIndex, n.Cut, n.Lower, n.Upper};
  }
  std::string invalidNode = std::string(routine) + ": Invalid DivideID";

  TDIBImage result = ResultWithPalette(source, bits, palette, useFMO);
  // Each pixel walks the tree on its own, so bands of rows run in parallel.
  ParallelFor(std::size_t(height), kWalkRows, [&](std::size_t begin, std::size_t end) {
    TIndexRows rows(result);
    for (int y = int(begin); y < int(end); ++y) {
      const std::uint8_t* p = MemoryRow(source, y);
      std::uint8_t* indices = rows.Indices();
      for (int x = 0; x < width; ++x, p += 3) {
        // Axis 0 red, 1 green, 2 blue: the byte at offset 2 - axis of blue, green, red.
        const TStep* node = &nodes[0];
        while (node->Axis != kAxisLeaf) {
          if (node->Axis > kAxisBlue) RaiseAssertion(invalidNode, __FILE__, __LINE__);
          node = &nodes[p[2 - node->Axis] <= node->Cut ? node->Lower : node->Upper];
        }
        indices[x] = node->Index;
      }
      rows.Store(y);
    }
  });
  return result;
}

}  // namespace

TDIBImage ConvertTrueColorTo8BitRGBLow(const TDIBImage& source, bool useFMO, TSplitSteps& steps) {
  return ReduceLow(source, 8, useFMO, steps, "ConvertTrueColorTo8BitRGBLow");
}
TDIBImage ConvertTrueColorTo4BitRGBLow(const TDIBImage& source, bool useFMO, TSplitSteps& steps) {
  return ReduceLow(source, 4, useFMO, steps, "ConvertTrueColorTo4BitRGBLow");
}
TDIBImage ConvertTrueColorTo8BitRGBHigh(const TDIBImage& source, bool useFMO, TSplitSteps& steps) {
  return ReduceHigh(source, 8, useFMO, steps, "ConvertTrueColorTo8BitRGBHigh");
}
TDIBImage ConvertTrueColorTo4BitRGBHigh(const TDIBImage& source, bool useFMO, TSplitSteps& steps) {
  return ReduceHigh(source, 4, useFMO, steps, "ConvertTrueColorTo4BitRGBHigh");
}

TDIBImage Convert8BitRGBTo4BitRGB(const TDIBImage& source, bool useFMO, TSplitSteps& steps) {
  RequireBitCount(source, 8, true, "Convert8BitRGBTo4BitRGB: Invalid Bitcount or Compression");
  RequireCompleteRows(source, "Convert8BitRGBTo4BitRGB");
  const int width = source.Width(), height = source.Height();
  std::array<std::uint32_t, 256> uses{};
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* p = MemoryRow(source, y);
    for (int x = 0; x < width; ++x) ++uses[p[x]];
  }
  std::vector<TColourSample> samples;
  for (std::uint32_t i = 0; i < 256; ++i) {
    if (uses[i] == 0) continue;
    const TRGBQuad& c = source.Colors[i];
    samples.push_back(TColourSample{c.rgbRed, c.rgbGreen, c.rgbBlue, uses[i], i});
  }
  TSplitPalette palette =
      TSplitBox<TColourSample>(4, steps, nullptr).Run(samples.data(), samples.data() + samples.size());
  std::array<std::uint8_t, 256> newIndex{};
  for (const TColourSample& s : samples) newIndex[s.Key] = std::uint8_t(s.Weight);

  TDIBImage result = ResultWithPalette(source, 4, palette, useFMO);
  TIndexRows rows(result);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* p = MemoryRow(source, y);
    std::uint8_t* indices = rows.Indices();
    for (int x = 0; x < width; ++x) indices[x] = newIndex[p[x]];
    rows.Store(y);
  }
  return result;
}

}  // namespace pxv
