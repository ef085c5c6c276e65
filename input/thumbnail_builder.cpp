#include "input/thumbnail_builder.h"

#include "platform/parallel.h"

namespace pxv {

TThumbnailBuilder::TThumbnailBuilder(std::vector<std::string> paths, TSpiPlugIn* plugIns,
                                     std::function<void()> ready)
    : paths_(std::move(paths)), plugIns_(plugIns), ready_(std::move(ready)), cells_(paths_.size()) {
  runner_ = std::thread([this] {
    // One file per band: the bands are claimed in order, so the first cells
    // come first.
    ParallelFor(paths_.size(), 1, [this](std::size_t begin, std::size_t end) {
      for (std::size_t i = begin; i < end && !cancelled_; ++i) {
        TThumbnail cell = MakeThumbnail(paths_[i], plugIns_);
        {
          std::lock_guard lock(mutex_);
          cells_[i] = std::move(cell);
        }
        ready_();
      }
    });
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
