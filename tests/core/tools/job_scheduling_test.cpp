#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "tools/convert/job_plan.h"
#include "tools/convert/job_runner.h"

namespace pxv::convert {
namespace {

std::vector<std::vector<int>> Waits(const std::vector<std::string>& files, const std::string& out = "") {
  std::vector<std::vector<int>> waits;
  for (const TJob& job : PlanJobs(files, out)) waits.push_back(job.WaitFor);
  return waits;
}

TEST(JobPlan, DistinctPicturesRunFreely) {
  EXPECT_EQ(Waits({"a.png", "b.png", "dir/a.png"}), (std::vector<std::vector<int>>{{}, {}, {}}));
}

TEST(JobPlan, SameNameWaitsForTheEarlierFile) {
  // a.jpg and a.png both become a.<ext>; a.BMP may be rewritten in place.
  EXPECT_EQ(Waits({"a.jpg", "b.png", "a.png", "./a.BMP"}),
            (std::vector<std::vector<int>>{{}, {}, {0}, {2}}));
}

TEST(JobPlan, OutputFolderJoinsPicturesOfDifferentFolders) {
  EXPECT_EQ(Waits({"x/a.jpg", "y/a.png", "out/a.png"}, "out"),
            (std::vector<std::vector<int>>{{}, {0}, {1}}));
}

TEST(JobPlan, ExtensionIsOnlyTheLastDot) {
  EXPECT_EQ(Waits({"a.b.png", "a.png", "a.b.jpg", "noext", "noext.bmp"}),
            (std::vector<std::vector<int>>{{}, {}, {0}, {}, {3}}));
}

TEST(JobRunner, JobStartsOnlyAfterTheJobsItWaitsFor) {
  std::vector<TJob> jobs(40);
  for (int i = 4; i < 40; i += 4) jobs[i].WaitFor = {i - 4};  // one chain through every fourth job
  std::mutex mutex;
  std::vector<int> finished;
  const std::vector<bool> ran = RunJobs(jobs, 8, false, [&](int index) {
    {
      std::lock_guard lock(mutex);
      for (int other : jobs[index].WaitFor)
        EXPECT_NE(std::find(finished.begin(), finished.end(), other), finished.end()) << index;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(index % 4 == 0 ? 3 : 1));
    std::lock_guard lock(mutex);
    finished.push_back(index);
    return true;
  });
  EXPECT_EQ(ran, std::vector<bool>(40, true));
  EXPECT_EQ(finished.size(), 40u);
}

TEST(JobRunner, StopOnErrorStartsNothingAfterAFailure) {
  std::vector<TJob> jobs(5);
  const std::vector<bool> ran = RunJobs(jobs, 1, true, [](int index) { return index != 1; });
  EXPECT_EQ(ran, (std::vector<bool>{true, true, false, false, false}));
}

TEST(JobRunner, WithoutStopEveryJobRuns) {
  std::vector<TJob> jobs(5);
  std::atomic<int> count = 0;
  const std::vector<bool> ran = RunJobs(jobs, 3, false, [&](int) { ++count; return false; });
  EXPECT_EQ(count, 5);
  EXPECT_EQ(ran, std::vector<bool>(5, true));
}

}  // namespace
}  // namespace pxv::convert
