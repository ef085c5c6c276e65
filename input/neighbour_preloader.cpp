#include "input/neighbour_preloader.h"

#include <sys/stat.h>

#include <algorithm>
#include <exception>

#include "input/loader.h"
#include "platform/parallel.h"
#include "platform/picture_budget.h"

namespace pxv {
namespace {

constexpr std::size_t kMostNeighbours = 2;

std::optional<TNeighbourPreloader::TFileIdentity> IdentityOf(const std::string& path) {
  struct stat s {};
  if (stat(path.c_str(), &s) != 0 || !S_ISREG(s.st_mode)) return std::nullopt;
  return TNeighbourPreloader::TFileIdentity{std::uint64_t(s.st_dev), std::uint64_t(s.st_ino),
                                            std::uint64_t(s.st_size), std::int64_t(s.st_mtim.tv_sec),
                                            std::int64_t(s.st_mtim.tv_nsec)};
}

}  // namespace

TNeighbourPreloader::TNeighbourPreloader(TSpiPlugIn* plugIns) : plugIns_(plugIns) {
  runner_ = std::thread([this] { Run(); });
}

TNeighbourPreloader::~TNeighbourPreloader() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    ++generation_;
  }
  wake_.notify_all();
  runner_.join();
}

void TNeighbourPreloader::Preload(std::vector<std::string> paths) {
  if (paths.size() > kMostNeighbours) paths.resize(kMostNeighbours);
  {
    std::lock_guard lock(mutex_);
    ready_.clear();
    request_ = std::move(paths);
    pending_ = true;
    ++generation_;
  }
  wake_.notify_all();
}

std::optional<TBitmap> TNeighbourPreloader::Take(const std::string& path) {
  std::lock_guard lock(mutex_);
  const auto found = std::find_if(ready_.begin(), ready_.end(), [&](const TReady& r) { return r.Path == path; });
  if (found == ready_.end()) return std::nullopt;
  std::optional<TBitmap> picture;
  if (IdentityOf(path) == found->Identity) picture = std::move(found->Picture);
  ready_.erase(found);
  return picture;
}

void TNeighbourPreloader::Wait() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !pending_ && !busy_; });
}

void TNeighbourPreloader::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return pending_ || stopping_; });
    if (stopping_) return;
    const std::vector<std::string> paths = std::move(request_);
    const std::uint64_t generation = generation_;
    pending_ = false;
    busy_ = true;
    lock.unlock();
    ParallelFor(paths.size(), 1, [&](std::size_t begin, std::size_t end) {
      for (std::size_t i = begin; i < end; ++i) Decode(paths[i], generation);
    });
    lock.lock();
    busy_ = false;
    idle_.notify_all();
  }
}

void TNeighbourPreloader::Decode(const std::string& path, std::uint64_t generation) {
  {
    std::lock_guard lock(mutex_);
    if (generation != generation_) return;  // a newer step asked for other files
  }
  const std::optional<TFileIdentity> before = IdentityOf(path);
  if (!before) return;
  TBitmap picture;
  try {
    // The neighbours' share of the budget: a quarter each, in 32-bit pixels.
    const TPictureBudgetScope share(PictureBudgetBytes() / 4 / 4);
    if (!LoadByExtension(path, picture, TLoadContext{plugIns_, {}})) return;
  } catch (const std::exception&) {
    return;  // the user sees this file's error when stepping onto it
  }
  if (IdentityOf(path) != before) return;  // changed while it was read
  std::lock_guard lock(mutex_);
  if (generation == generation_ && ready_.size() < kMostNeighbours)
    ready_.push_back({path, *before, std::move(picture)});
}

}  // namespace pxv
