#pragma once
// Makes the list viewer's cells on the core's worker pool while the window
// thread goes on: the cells are taken in order, one by one, as they are
// ready. At most a few pictures are decoded at once, and the memory their
// decoding took is given back to the system when the build ends. Cancelling
// stops the files not yet started; the destructor cancels and waits for the
// files being decoded.
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "input/thumbnails.h"

namespace pxv {

class TThumbnailBuilder {
 public:
  // Starts on the files (full paths). ready is called from a worker whenever
  // a cell is finished; it must only wake the window thread.
  TThumbnailBuilder(std::vector<std::string> paths, TSpiPlugIn* plugIns, std::function<void()> ready);
  ~TThumbnailBuilder();
  TThumbnailBuilder(const TThumbnailBuilder&) = delete;
  TThumbnailBuilder& operator=(const TThumbnailBuilder&) = delete;

  // The cell of file index once it is ready (each is handed out once).
  std::optional<TThumbnail> Take(std::size_t index);
  void Cancel() { cancelled_ = true; }

 private:
  std::vector<std::string> paths_;
  TSpiPlugIn* plugIns_;
  std::function<void()> ready_;
  std::atomic<bool> cancelled_{false};
  std::atomic<std::size_t> next_{0};  // the next file a lane takes
  std::mutex mutex_;
  std::vector<std::optional<TThumbnail>> cells_;
  std::thread runner_;
};

}  // namespace pxv
