#include "tools/convert/job_runner.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>

#include "platform/parallel.h"

namespace pxv::convert {

std::vector<bool> RunJobs(const std::vector<TJob>& jobs, int threads, bool stopOnError,
                          const std::function<bool(int)>& work) {
  const int count = int(jobs.size());
  std::mutex mutex;
  std::condition_variable finished;
  std::vector<bool> done(jobs.size(), false), ran(jobs.size(), false);
  int next = 0;
  bool stopping = false;

  auto worker = [&] {
    std::unique_lock lock(mutex);
    while (!stopping && next < count) {
      const int index = next++;
      // Jobs it waits for were taken earlier, so they are running or done.
      finished.wait(lock, [&] {
        return stopping || std::all_of(jobs[index].WaitFor.begin(), jobs[index].WaitFor.end(),
                                       [&](int other) { return bool(done[other]); });
      });
      if (stopping) break;
      ran[index] = true;
      lock.unlock();
      const bool ok = work(index);
      lock.lock();
      done[index] = true;
      if (!ok && stopOnError) stopping = true;
      finished.notify_all();
    }
  };

  // The workers run on the core's pool, which the writers' own parallel work
  // (PNG blocks) shares, so -j N on N processors never starts N x N threads.
  const int workers = std::clamp(threads, 1, std::max(count, 1));
  if (std::size_t(workers) > PoolThreads()) SetPoolThreads(std::size_t(workers));
  ParallelFor(std::size_t(workers), 1, [&](std::size_t, std::size_t) { worker(); });
  return ran;
}

}  // namespace pxv::convert
