// The data folder: where it lies for each XDG_DATA_HOME, and how it is made.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/data_folder.h"
#include "platform/exceptions.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

namespace pxv {
namespace {

using test::TScopedEnv;

class DataFolderTest : public TempFolderTest {};

TEST_F(DataFolderTest, PathFollowsAbsoluteXdgDataHomeOnly) {
  const std::string home = PathOf("home");
  TScopedEnv homeEnv("HOME", home.c_str());
  struct Case {
    const char* XdgDataHome;
    std::string Expected;
  } cases[] = {
      {nullptr, home + "/.local/share/pixvane"},
      {"", home + "/.local/share/pixvane"},
      {"relative/data", home + "/.local/share/pixvane"},
      {"/srv/data", "/srv/data/pixvane"},
      {"/srv/data//", "/srv/data/pixvane"},
      {"/", "/pixvane"},
  };
  for (const Case& c : cases) {
    TScopedEnv xdg("XDG_DATA_HOME", c.XdgDataHome);
    EXPECT_EQ(DataFolderPath(), c.Expected) << (c.XdgDataHome ? c.XdgDataHome : "(unset)");
  }
}

TEST_F(DataFolderTest, MissingFoldersAreMadePrivateAndExistingOnesKept) {
  const std::string data = PathOf("a b/'data'");
  TScopedEnv xdg("XDG_DATA_HOME", data.c_str());
  EXPECT_EQ(DataFolder(), data + "/pixvane");
  struct stat info;
  ASSERT_EQ(::stat((data + "/pixvane").c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  ::chmod((data + "/pixvane").c_str(), 0755);
  EXPECT_EQ(DataFolder(), data + "/pixvane");  // a second call changes nothing
  ASSERT_EQ(::stat((data + "/pixvane").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0755u);
}

TEST_F(DataFolderTest, AFileInTheWayRaises) {
  WriteText(PathOf("pixvane"), "not a folder");
  TScopedEnv xdg("XDG_DATA_HOME", folder_.c_str());
  try {
    DataFolder();
    FAIL();
  } catch (const EFCreateError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot create folder \"" + PathOf("pixvane") + "\". File exists");
  }
}

}  // namespace
}  // namespace pxv
