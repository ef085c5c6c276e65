#include "input/thumbnail_builder.h"

#include <algorithm>

#include "platform/parallel.h"
#include "platform/picture_memory.h"

namespace pxv {
namespace {

// Pictures decoded at once: enough to keep a build quick, few enough that the
// full-size pictures being decoded stay a small part of the memory beside the
// working picture.
constexpr std::size_t kMaxDecodingAtOnce = 4;

}  // namespace

TThumbnailBuilder::TThumbnailBuilder(std::vector<std::string> paths, TSpiPlugIn* plugIns,
                                     std::function<void()> ready)
    : paths_(std::move(paths)), plugIns_(plugIns), ready_(std::move(ready)), cells_(paths_.size()) {
  runner_ = std::thread([this] {
    // A few lanes on the pool, each taking the next file in order, so the
    // first cells come first.
    const std::size_t lanes = std::min({PoolThreads(), kMaxDecodingAtOnce, paths_.size()});
    ParallelFor(lanes, 1, [this](std::size_t, std::size_t) {
      for (std::size_t i; !cancelled_ && (i = next_++) < paths_.size();) {
        TThumbnail cell = MakeThumbnail(paths_[i], plugIns_);
        {
          std::lock_guard lock(mutex_);
          cells_[i] = std::move(cell);
        }
        ready_();
      }
    });
    TrimHeaps();
  });
}

TThumbnailBuilder::~TThumbnailBuilder() {
  Cancel();
  runner_.join();
}

std::optional<TThumbnail> TThumbnailBuilder::Take(std::size_t index) {
  std::lock_guard lock(mutex_);
  if (index >= cells_.size() || !cells_[index]) return std::nullopt;
  std::optional<TThumbnail> cell = std::move(cells_[index]);
  cells_[index].reset();
  return cell;
}

}  // namespace pxv
