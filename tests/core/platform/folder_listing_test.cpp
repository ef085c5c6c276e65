// Reading folders as the explorer and the list viewer do: what is listed, in
// which order, and what a folder that cannot be read gives.
#include "platform/folder_listing.h"

#include <sys/stat.h>
#include <unistd.h>

#include <set>

#include "platform/volumes.h"
#include "support/temp_folder.h"

namespace pxv {
namespace {

using Names = std::vector<std::string>;

class FolderListingTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    for (const char* name : {"b.JPG", "a.jpeg", "C.bmp", ".hidden.bmp", "\x89\xe6.bmp", "noext"})
      WriteText(PathOf(name), "x");
    std::filesystem::create_directory(folder_ / "sub.bmp");
    std::filesystem::create_directory(folder_ / ".git");
    std::filesystem::create_symlink(PathOf("C.bmp"), PathOf("link.bmp"));
    std::filesystem::create_symlink(PathOf("sub.bmp"), PathOf("linkdir"));
    std::filesystem::create_symlink(PathOf("missing"), PathOf("dangling.bmp"));
  }
  std::string Folder() const { return folder_.string(); }
};

TEST_F(FolderListingTest, FilesMatchTheMasksInNameOrder) {
  // Folders and dangling links are never files; hidden files are listed.
  EXPECT_EQ(ListFiles(Folder(), "*.BMP;*.JPG;*.PNG;*.MAG"),
            (Names{".hidden.bmp", "b.JPG", "C.bmp", "link.bmp", "\x89\xe6.bmp"}));
  EXPECT_EQ(ListFiles(Folder(), "*.*"),
            (Names{".hidden.bmp", "a.jpeg", "b.JPG", "C.bmp", "link.bmp", "noext", "\x89\xe6.bmp"}));
  EXPECT_EQ(ListSubfolders(Folder()), (Names{".git", "linkdir", "sub.bmp"}));
}

TEST_F(FolderListingTest, VisibleFilesLeaveHiddenOnesOut) {
  const auto bmp = [](const std::string& name) { return name.ends_with(".bmp"); };
  EXPECT_EQ(ListVisibleFiles(Folder(), bmp), (Names{"C.bmp", "link.bmp", "\x89\xe6.bmp"}));
}

TEST_F(FolderListingTest, FolderThatCannotBeReadListsNothing) {
  EXPECT_TRUE(ListFiles(Folder() + "/vanished", "*.*").empty());
  EXPECT_TRUE(ListFiles(PathOf("b.JPG"), "*.*").empty());  // a file, not a folder
  if (geteuid() != 0) {  // root reads every folder
    chmod(PathOf("sub.bmp").c_str(), 0);
    EXPECT_TRUE(ListSubfolders(PathOf("sub.bmp")).empty());
  }
}

TEST(PathParts, JoinAndSplit) {
  EXPECT_EQ(JoinPath("/a", "b.png"), "/a/b.png");
  EXPECT_EQ(JoinPath("/", "b.png"), "/b.png");
  EXPECT_EQ(FolderOf("/a/b.png"), "/a/");
  EXPECT_EQ(NameOf("/a/b.png"), "b.png");
  EXPECT_EQ(FolderOf("b.png"), "");
  EXPECT_EQ(NameOf(""), "");
  EXPECT_FALSE(IsFile(""));
  EXPECT_FALSE(IsFolder(""));
}

TEST(Volumes, RootFirstAndEachOnce) {
  const Names volumes = MountedVolumes();
  ASSERT_FALSE(volumes.empty());
  EXPECT_EQ(volumes.front(), "/");
  EXPECT_EQ(std::set<std::string>(volumes.begin(), volumes.end()).size(), volumes.size());
  EXPECT_EQ(VolumeOf("/media/usbstick/pics", {"/", "/media/usb", "/media/usbstick"}), "/media/usbstick");
  EXPECT_EQ(VolumeOf("/media/usb2", {"/", "/media/usb"}), "/");
  EXPECT_EQ(VolumeOf("/media/usb", {"/", "/media/usb"}), "/media/usb");
}

}  // namespace
}  // namespace pxv
