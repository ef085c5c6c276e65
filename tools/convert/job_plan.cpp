#include "tools/convert/job_plan.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "formats/saver.h"

namespace pxv::convert {

namespace {

namespace fs = std::filesystem;

// The folder and the name without its extension, by the writer's own rule: it
// only replaces the extension, so every file a job reads or writes carries one
// of its two keys.
std::string PictureKey(const fs::path& folder, const std::string& fileName) {
  const fs::path base = fs::absolute(folder.empty() ? fs::path(".") : folder);
  std::error_code error;
  fs::path canonical = fs::weakly_canonical(base, error);
  if (error) canonical = base.lexically_normal();
  return (canonical / WithExtension(fileName, "")).string();
}

}  // namespace

std::vector<TJob> PlanJobs(const std::vector<std::string>& files, const std::string& outFolder) {
  std::vector<TJob> jobs;
  std::map<std::string, int> lastJobOfKey;
  for (const std::string& file : files) {
    const fs::path path(file);
    const std::string name = path.filename().string();
    TJob job{file, {}};
    const std::string keys[] = {PictureKey(path.parent_path(), name),
                                PictureKey(outFolder.empty() ? path.parent_path() : fs::path(outFolder), name)};
    const int index = int(jobs.size());
    for (const std::string& key : keys) {
      int& last = lastJobOfKey.try_emplace(key, index).first->second;
      if (last != index && std::find(job.WaitFor.begin(), job.WaitFor.end(), last) == job.WaitFor.end())
        job.WaitFor.push_back(last);
      last = index;
    }
    jobs.push_back(std::move(job));
  }
  return jobs;
}

}  // namespace pxv::convert
