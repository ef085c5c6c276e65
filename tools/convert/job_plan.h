#pragma once
// Which conversions must wait for which: two files whose pictures share a name
// (a.png and a.jpg both become a.BMP; a.bmp is rewritten by one job and read by
// another) run one after the other in command-line order, so converting N at a
// time writes the same files as one at a time.
#include <string>
#include <vector>

namespace pxv::convert {

struct TJob {
  std::string Source;  // as given on the command line
  std::vector<int> WaitFor;  // earlier jobs that must have finished first
};

// outFolder empty: each picture is written beside its source.
std::vector<TJob> PlanJobs(const std::vector<std::string>& files, const std::string& outFolder);

}  // namespace pxv::convert
