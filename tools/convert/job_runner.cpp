#include "tools/convert/job_runner.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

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

  const int workers = std::clamp(threads, 1, std::max(count, 1));
  std::vector<std::jthread> pool;
  for (int i = 1; i < workers; ++i) pool.emplace_back(worker);
  worker();
  pool.clear();  // joins
  return ran;
}

}  // namespace pxv::convert
