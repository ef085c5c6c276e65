#pragma once
// The pictures of the files beside the one shown, decoded on the core's
// worker pool while the user looks at it, so that "次へ" and "戻る" find them
// ready. A picture is handed out only for the very file it was decoded from:
// the same path, and the same device, inode, size and modification time now
// as before it was read. A file that fails to decode keeps nothing, so
// stepping onto it loads it and shows its error then. At most two pictures
// are kept, each within a quarter of the picture budget.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/bitmap.h"

namespace pxv {

class TSpiPlugIn;

class TNeighbourPreloader {
 public:
  explicit TNeighbourPreloader(TSpiPlugIn* plugIns);
  // Cancels, and waits for the decodes under way.
  ~TNeighbourPreloader();
  TNeighbourPreloader(const TNeighbourPreloader&) = delete;
  TNeighbourPreloader& operator=(const TNeighbourPreloader&) = delete;

  // Forgets the pictures kept and decodes these files (the first two)
  // instead. What an earlier call still decodes is dropped when it ends: a
  // step never waits behind stale work.
  void Preload(std::vector<std::string> paths);
  // The picture decoded from path when it is ready and the file is still the
  // one it was decoded from; each is handed out once. Never waits.
  std::optional<TBitmap> Take(const std::string& path);
  // Blocks until the work asked for so far has ended (tests).
  void Wait();

  // A file as it lay on the disk: equal identities mean the same bytes.
  struct TFileIdentity {
    std::uint64_t Device = 0, Inode = 0, Size = 0;
    std::int64_t Seconds = 0, Nanoseconds = 0;
    friend bool operator==(const TFileIdentity&, const TFileIdentity&) = default;
  };

 private:
  struct TReady {
    std::string Path;
    TFileIdentity Identity;
    TBitmap Picture;
  };

  void Run();
  void Decode(const std::string& path, std::uint64_t generation);

  TSpiPlugIn* plugIns_;
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::vector<std::string> request_;
  bool pending_ = false, busy_ = false, stopping_ = false;
  std::uint64_t generation_ = 0;
  std::vector<TReady> ready_;
  std::thread runner_;
};

}  // namespace pxv
