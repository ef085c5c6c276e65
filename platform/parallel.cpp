#include "platform/parallel.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace pxv {
namespace {

std::size_t ProcessorsOfThisProcess() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return std::max(1u, std::thread::hardware_concurrency());
}

struct TBatch {
  std::size_t Count = 0, Grain = 1, Bands = 0;
  const std::function<void(std::size_t, std::size_t)>* Body = nullptr;
  std::atomic<std::size_t> Next{0};
  std::size_t Done = 0;   // guarded by the pool's mutex
  std::size_t Users = 0;  // workers inside RunOne; guarded by the pool's mutex
  std::exception_ptr Error;
  std::condition_variable Finished;

  // Claims and runs one band; false when none is left to claim.
  bool RunOne(std::mutex& mutex) {
    const std::size_t band = Next.fetch_add(1);
    if (band >= Bands) return false;
    const std::size_t begin = band * Grain;
    const std::size_t end = std::min(Count, begin + Grain);
    std::exception_ptr error;
    try {
      (*Body)(begin, end);
    } catch (...) {
      error = std::current_exception();
    }
    std::lock_guard lock(mutex);
    if (error && !Error) Error = error;
    if (++Done == Bands) Finished.notify_all();
    return true;
  }
};

class TPool {
 public:
  static TPool& Instance() {
    static TPool pool;
    return pool;
  }

  std::size_t Threads() const { return limit_.load(); }
  void SetThreads(std::size_t n) { limit_.store(std::max<std::size_t>(1, n)); }

  void Run(TBatch& batch) {
    const std::size_t helpers = std::min(Threads(), batch.Bands) - 1;
    if (helpers > 0) {
      std::lock_guard lock(mutex_);
      StartWorkers(helpers);
      queue_.push_back(&batch);
      wake_.notify_all();
    }
    while (batch.RunOne(mutex_)) {
    }
    std::unique_lock lock(mutex_);
    // A worker may still be between claiming nothing and letting go.
    batch.Finished.wait(lock, [&] { return batch.Done == batch.Bands && batch.Users == 0; });
    std::erase(queue_, &batch);
  }

 private:
  TPool() : limit_(ProcessorsOfThisProcess()) {}
  ~TPool() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      wake_.notify_all();
    }
    for (std::thread& worker : workers_) worker.join();
  }

  void StartWorkers(std::size_t wanted) {
    while (workers_.size() < wanted) workers_.emplace_back([this] { Work(); });
  }

  void Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      TBatch* batch = queue_.front();
      if (batch->Next.load() >= batch->Bands) {
        // Every band is claimed: the batch waits only for its runners.
        queue_.pop_front();
        continue;
      }
      ++batch->Users;
      lock.unlock();
      batch->RunOne(mutex_);
      lock.lock();
      if (--batch->Users == 0) batch->Finished.notify_all();
    }
  }

  std::atomic<std::size_t> limit_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<TBatch*> queue_;
  std::vector<std::thread> workers_;
  bool stopping_ = false;
};

}  // namespace

void ParallelFor(std::size_t count, std::size_t grain,
                 const std::function<void(std::size_t, std::size_t)>& body) {
  if (count == 0) return;
  if (grain == 0) grain = 1;
  TBatch batch;
  batch.Count = count;
  batch.Grain = grain;
  batch.Bands = (count + grain - 1) / grain;
  batch.Body = &body;
  if (batch.Bands == 1 || PoolThreads() == 1) {
    for (std::size_t begin = 0; begin < count; begin += grain) body(begin, std::min(count, begin + grain));
    return;
  }
  TPool::Instance().Run(batch);
  if (batch.Error) std::rethrow_exception(batch.Error);
}

std::size_t PoolThreads() { return TPool::Instance().Threads(); }

void SetPoolThreads(std::size_t n) { TPool::Instance().SetThreads(n); }

}  // namespace pxv
