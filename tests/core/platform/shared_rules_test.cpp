// The rules every subsystem shares: the picture budget, the name order and
// masks, the worker pool and the busy guard.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>

#include "platform/busy_guard.h"
#include "platform/exceptions.h"
#include "platform/file_names.h"
#include "platform/parallel.h"
#include "platform/picture_budget.h"

namespace pxv {
namespace {

TEST(PictureBudget, RefusesTooManyPixelsAndTooManyBytesWithOneMessage) {
  EXPECT_TRUE(FitsPictureBudget(20000, 20000, 24));
  EXPECT_FALSE(FitsPictureBudget(65500, 65500, 8));  // over 2^31 - 1 pixels
  EXPECT_TRUE(FitsPictureBudget(0x7FFFFFFF, 1, 1));
  EXPECT_FALSE(FitsPictureBudget(UINT64_MAX, UINT64_MAX, 32));
  try {
    CheckPictureBudget(100000, 100000, 4);
    FAIL();
  } catch (const EOutOfMemory& e) {
    EXPECT_STREQ(e.what(), "Image too big: 100000 x 100000 pixels");
  }
  SetPictureBudgetBytesForTesting(1000);
  EXPECT_TRUE(FitsPictureBudget(10, 10, 24));   // 32-byte rows: 320 bytes
  EXPECT_FALSE(FitsPictureBudget(20, 20, 24));  // 60-byte rows: 1200 bytes
  SetPictureBudgetBytesForTesting(0);
  EXPECT_EQ(PictureBytes(3, 2, 24), 24u);
}

TEST(FileNames, OrderIgnoresCaseThenBytes) {
  std::vector<std::string> names = {"b.JPG", "a.jpeg", "B.jpg", "A.jpeg", "\xC3\xA9.png", "\xC3\x89.bmp", "c"};
  SortFileNames(names);
  const std::vector<std::string> expected = {"A.jpeg", "a.jpeg", "B.jpg", "b.JPG", "c", "\xC3\x89.bmp",
                                             "\xC3\xA9.png"};
  EXPECT_EQ(names, expected);
  for (std::size_t i = 0; i + 1 < names.size(); ++i) EXPECT_TRUE(FileNameLess(names[i], names[i + 1]));
  EXPECT_EQ(CompareFileNames("x", "x"), 0);
}

TEST(FileNames, ShiftJisNamesAreDisplayedDecoded) {
  EXPECT_EQ(DisplayFileName("\x89\xe6\x91\x9c.bmp"), QStringLiteral("画像.bmp"));  // Shift-JIS bytes
  EXPECT_EQ(DisplayFileName("画像.bmp"), QStringLiteral("画像.bmp"));
  // Each name of a path on its own: a Shift-JIS file in a UTF-8 folder.
  EXPECT_EQ(DisplayPath("/写真/\x89\xe6\x91\x9c.bmp"), QStringLiteral("/写真/画像.bmp"));
  EXPECT_EQ(DisplayPath("a//b/"), QStringLiteral("a//b/"));
}

TEST(FileNames, MasksMatchIgnoringCase) {
  struct Case {
    const char* Name;
    const char* Mask;
    bool Matches;
  } cases[] = {
      {"a.jpeg", "*.jpeg", true}, {"b.JPG", "*.jpg", true},  {"b.JPG", "*.jpeg", false},
      {"README", "*.*", true},    {"x.bmp", "*.jpg;*.BMP", true}, {"x.bmpx", "*.bmp", false},
      {"ab.c", "a?.c", true},     {"abc.c", "a?.c", false},  {"", "*", true},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchesMask(c.Name, c.Mask), c.Matches) << c.Name << " " << c.Mask;
}

TEST(Parallel, EveryItemOnceInFixedBandsAndNestedCallsFinish) {
  for (std::size_t threads : {1u, 4u}) {
    SetPoolThreads(threads);
    std::vector<std::atomic<int>> seen(1001);
    std::mutex mutex;
    std::set<std::pair<std::size_t, std::size_t>> bands;
    ParallelFor(seen.size(), 100, [&](std::size_t begin, std::size_t end) {
      {
        std::lock_guard lock(mutex);
        bands.insert({begin, end});
      }
      ParallelFor(end - begin, 7, [&](std::size_t b, std::size_t e) {
        for (std::size_t i = begin + b; i < begin + e; ++i) ++seen[i];
      });
    });
    for (auto& s : seen) EXPECT_EQ(s.load(), 1);
    EXPECT_EQ(bands.size(), 11u);
    EXPECT_TRUE(bands.count({1000, 1001}));
  }
  SetPoolThreads(4);
  EXPECT_THROW(ParallelFor(10, 1, [](std::size_t b, std::size_t) {
                 if (b == 5) throw std::runtime_error("band 5");
               }),
               std::runtime_error);
}

TEST(BusyGuard, HeldForItsScopeAndNotTwice) {
  EXPECT_FALSE(TBusyGuard::Active());
  {
    TBusyGuard guard(QStringLiteral("batch"));
    EXPECT_TRUE(TBusyGuard::Active());
    EXPECT_EQ(TBusyGuard::Holder(), QStringLiteral("batch"));
    EXPECT_THROW(TBusyGuard second(QStringLiteral("drop")), EAssertionFailed);
    EXPECT_TRUE(TBusyGuard::Active());
  }
  EXPECT_FALSE(TBusyGuard::Active());
}

}  // namespace
}  // namespace pxv
