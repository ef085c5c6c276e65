#pragma once
// The recursive variance split that builds the palette of every reduction.
//
// A range of samples is cut at the mean of its most spread channel, the upper
// part first, until depth D; each non-empty range at depth D becomes one palette
// entry (its weighted mean). Empty ranges still count their leaves, so exactly
// 2^D progress steps are reported whatever the picture.
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "colour/colour_reduction.h"
#include "platform/exceptions.h"
#include "platform/parallel.h"

namespace pxv {

// Counts the leaves of the split and reports every step but the last one.
class TSplitSteps {
 public:
  TSplitSteps() = default;
  TSplitSteps(TReductionProgress* progress, int total) : progress_(progress), total_(total) {}
  void Count() {
    ++done_;
    if (progress_ && progress_->Step && done_ < total_) progress_->Step(done_);
  }
  int Done() const { return done_; }

 private:
  TReductionProgress* progress_ = nullptr;
  int total_ = 0;
  int done_ = 0;
};

// A histogram cell or colour-table entry. Weight becomes the palette index once
// the sample's leaf is reached.
struct TColourSample {
  std::int32_t Red = 0, Green = 0, Blue = 0;
  std::uint32_t Weight = 0;
  std::uint32_t Key = 0;

  int Channel(int axis) const { return axis == 0 ? Red : axis == 1 ? Green : Blue; }
  std::uint64_t SampleWeight() const { return Weight; }
  void SetLeaf(int paletteIndex) { Weight = std::uint32_t(paletteIndex); }
};

enum : std::uint8_t { kAxisRed = 0, kAxisGreen = 1, kAxisBlue = 2, kAxisLeaf = 3, kAxisUnset = 255 };

// Node of the decision tree the high-quality method records while splitting.
// Channel values are integers, so "value <= Threshold" is "value <= Cut" with
// Cut = floor(Threshold).
struct TTreeNode {
  std::uint8_t Axis = kAxisUnset;
  std::uint8_t PaletteIndex = 0;
  std::int16_t Cut = 0;
  std::int16_t Lower = -1;  // child for values <= threshold
  std::int16_t Upper = -1;  // child for values > threshold
  long double Threshold = 0;
};

constexpr int kMaxTreeNodes = 512;

struct TDecisionTree {
  std::array<TTreeNode, kMaxTreeNodes> Nodes{};
  int Count = 0;
  int Allocate() {
    PXV_ASSERT(Count < kMaxTreeNodes, "SplitBox: Too Many Nodes");
    return Count++;
  }
};

struct TSplitPalette {
  std::array<TRGBQuad, 256> Colors{};
  int Count = 0;
};

template <class Sample>
class TSplitBox {
 public:
  TSplitBox(int depthLimit, TSplitSteps& steps, TDecisionTree* tree)
      : depthLimit_(depthLimit), steps_(steps), tree_(tree) {}

  TSplitPalette Run(Sample* first, Sample* last) {
    int root = tree_ ? tree_->Allocate() : -1;
    Split(first, last, 0, root);
    return std::move(palette_);
  }

 private:
  struct TMoments {
    long double Mean[3];
    long double Variance[3];
  };

  // Sums are exact integers (they stay far below 2^64), so converting them once
  // gives the same extended-precision means as summing in long double.
  struct TSums {
    std::uint64_t Weight = 0, Sum[3] = {0, 0, 0}, Squares[3] = {0, 0, 0};
    void Add(const TSums& other) {
      Weight += other.Weight;
      for (int axis = 0; axis < 3; ++axis) {
        Sum[axis] += other.Sum[axis];
        Squares[axis] += other.Squares[axis];
      }
    }
  };

  static TSums SumsOf(const Sample* first, const Sample* last) {
    TSums sums;
    for (const Sample* s = first; s != last; ++s) {
      std::uint64_t w = s->SampleWeight();
      sums.Weight += w;
      for (int axis = 0; axis < 3; ++axis) {
        std::uint64_t v = std::uint64_t(s->Channel(axis));
        sums.Sum[axis] += w * v;
        sums.Squares[axis] += w * v * v;
      }
    }
    return sums;
  }

  // Large ranges (the pixels of a photograph) are summed in parallel bands;
  // integer sums do not depend on how they are grouped.
  static TSums ParallelSumsOf(const Sample* first, const Sample* last) {
    constexpr std::size_t kBand = std::size_t(1) << 18;
    const std::size_t count = std::size_t(last - first);
    if (count <= 4 * kBand) return SumsOf(first, last);
    std::vector<TSums> bands((count + kBand - 1) / kBand);
    ParallelFor(count, kBand, [&](std::size_t begin, std::size_t end) {
      bands[begin / kBand] = SumsOf(first + begin, first + end);
    });
    TSums total;
    for (const TSums& band : bands) total.Add(band);
    return total;
  }

  static TMoments MomentsOf(const Sample* first, const Sample* last) {
    const TSums sums = ParallelSumsOf(first, last);
    TMoments m;
    long double total = (long double)sums.Weight;
    for (int axis = 0; axis < 3; ++axis) {
      m.Mean[axis] = (long double)sums.Sum[axis] / total;
      m.Variance[axis] = (long double)sums.Squares[axis] / total - m.Mean[axis] * m.Mean[axis];
    }
    return m;
  }

  static int AxisOf(const TMoments& m) {
    long double r = m.Variance[0], g = m.Variance[1], b = m.Variance[2];
    if (3 * r >= 4 * g && 3 * r >= 2 * b) return kAxisRed;
    if (4 * g >= 3 * r && 4 * g >= 2 * b) return kAxisGreen;
    return kAxisBlue;
  }

  // [first, result) holds values <= cut, [result, last) values above it.
  template <int Axis>
  static Sample* PartitionOn(Sample* first, Sample* last, int cut) {
    Sample* i = first;
    Sample* j = last;
    for (;;) {
      while (i < j && i->Channel(Axis) <= cut) ++i;
      while (j > i && (j - 1)->Channel(Axis) > cut) --j;
      if (i >= j) return i;
      std::swap(*i, *(j - 1));
    }
  }
  static Sample* Partition(Sample* first, Sample* last, int axis, int cut) {
    // One loop per axis, so that the channel is not chosen again per sample.
    switch (axis) {
      case kAxisRed: return PartitionOn<kAxisRed>(first, last, cut);
      case kAxisGreen: return PartitionOn<kAxisGreen>(first, last, cut);
      default: return PartitionOn<kAxisBlue>(first, last, cut);
    }
  }

  void Split(Sample* first, Sample* last, int depth, int node) {
    if (first == last) {
      for (int leaves = 1 << (depthLimit_ - depth); leaves > 0; --leaves) steps_.Count();
      return;
    }
    TMoments m = MomentsOf(first, last);
    if (depth == depthLimit_) {
      int index = palette_.Count++;
      palette_.Colors[index] = TRGBQuad{RoundEven(m.Mean[2]), RoundEven(m.Mean[1]), RoundEven(m.Mean[0]), 0};
      for (Sample* s = first; s != last; ++s) s->SetLeaf(index);
      if (node >= 0) {
        tree_->Nodes[node].Axis = kAxisLeaf;
        tree_->Nodes[node].PaletteIndex = std::uint8_t(index);
      }
      steps_.Count();
      return;
    }
    int axis = AxisOf(m);
    long double threshold = m.Mean[axis];
    int cut = int(std::floor(threshold));
    Sample* middle = Partition(first, last, axis, cut);
    int upper = -1, lower = -1;
    if (node >= 0) {
      upper = tree_->Allocate();
      lower = tree_->Allocate();
      TTreeNode& n = tree_->Nodes[node];
      n.Axis = std::uint8_t(axis);
      n.Threshold = threshold;
      n.Cut = std::int16_t(cut);
      n.Upper = std::int16_t(upper);
      n.Lower = std::int16_t(lower);
    }
    Split(middle, last, depth + 1, upper);
    Split(first, middle, depth + 1, lower);
  }

  // Nearest integer, ties to even (the default rounding mode).
  static std::uint8_t RoundEven(long double v) { return std::uint8_t(std::lrint(v)); }

  int depthLimit_;
  TSplitSteps& steps_;
  TDecisionTree* tree_;
  TSplitPalette palette_;
};

}  // namespace pxv
