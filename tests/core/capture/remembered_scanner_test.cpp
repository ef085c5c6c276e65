// The remembered scanner: one line in the data folder, read back as written,
// and whatever else lies in that file taken for no choice rather than trusted.
#include <gtest/gtest.h>

#include "capture/remembered_scanner.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

namespace pxv {
namespace {

class RememberedScannerTest : public TempFolderTest {
 protected:
  std::string File() const { return PathOf("pixvane/scanner"); }
};

TEST_F(RememberedScannerTest, ChoiceIsOneLineInTheDataFolder) {
  test::TScopedEnv xdg("XDG_DATA_HOME", folder_.string());
  EXPECT_EQ(RememberedScanner(), "") << "nothing chosen yet";
  RememberScanner("net:host:test:1");
  EXPECT_EQ(ReadText(File()), "net:host:test:1\n");
  EXPECT_EQ(RememberedScanner(), "net:host:test:1");
  RememberScanner("evil\nsecond line");
  EXPECT_EQ(ReadText(File()), "evil\n");
}

TEST_F(RememberedScannerTest, FileWrittenByHandIsReadToItsFirstLine) {
  test::TScopedEnv xdg("XDG_DATA_HOME", folder_.string());
  std::filesystem::create_directory(PathOf("pixvane"));
  for (const auto& [text, expected] : std::vector<std::pair<std::string, std::string>>{
           {"test:0\r\n", "test:0"}, {"test:2", "test:2"}, {"a\nb\n", "a"}, {std::string(5000, 'x'), ""}}) {
    WriteText(File(), text);
    EXPECT_EQ(RememberedScanner(), expected) << text.substr(0, 20);
  }
}

}  // namespace
}  // namespace pxv
