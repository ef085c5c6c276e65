#include "tools/convert/job_plan.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "formats/saver.h"

namespace pxv::convert {

namespace {

namespace fs = std::filesystem;

// A folder as the keys name it, so that two spellings of one folder agree.
fs::path KeyFolder(const fs::path& folder) {
  const fs::path base = fs::absolute(folder.empty() ? fs::path(".") : folder);
  std::error_code error;
  fs::path canonical = fs::weakly_canonical(base, error);
  return error ? base.lexically_normal() : canonical;
}

// The folder and the name without its extension, by the writer's own rule: it
// only replaces the extension, so every file a job reads or writes carries one
// of its two keys.
std::string PictureKey(const fs::path& keyFolder, const std::string& fileName) {
  return (keyFolder / WithExtension(fileName, "")).string();
}

}  // namespace

std::vector<TJob> PlanJobs(const std::vector<std::string>& files, const std::string& outFolder) {
  std::vector<TJob> jobs;
  std::map<std::string, int> lastJobOfKey;
  const fs::path outKeyFolder = outFolder.empty() ? fs::path() : KeyFolder(outFolder);
  for (const std::string& file : files) {
    const fs::path path(file);
    const std::string name = path.filename().string();
    TJob job{file, {}};
    const fs::path sourceKeyFolder = KeyFolder(path.parent_path());
    const std::string keys[] = {PictureKey(sourceKeyFolder, name),
                                PictureKey(outFolder.empty() ? sourceKeyFolder : outKeyFolder, name)};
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
