#pragma once
// Runs the conversions on up to `threads` threads of the core's pool: jobs start in command-line
// order, each once the jobs it waits for have finished.
#include <functional>
#include <vector>

#include "tools/convert/job_plan.h"

namespace pxv::convert {

// work(i) converts job i and returns whether it succeeded; it must not throw.
// With stopOnError no job starts after one has failed. Returns which jobs ran.
std::vector<bool> RunJobs(const std::vector<TJob>& jobs, int threads, bool stopOnError,
                          const std::function<bool(int)>& work);

}  // namespace pxv::convert
