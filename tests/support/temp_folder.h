#pragma once
// A fresh folder under the system's temporary folder, removed at the end
// (made writable first, for the tests that take the right away).
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pxv {
namespace test {

class TTempFolder {
 public:
  TTempFolder();
  ~TTempFolder();
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  const std::filesystem::path& Root() const { return path_; }
  std::string Path(const std::string& name) const { return (path_ / name).string(); }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  // Names of the files in the folder, sorted.
  std::vector<std::string> Names() const;

 private:
  std::filesystem::path path_;
};

}  // namespace test

// The fixture of the tests that each want a folder of their own.
class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    temp_.emplace();
    folder_ = temp_->Root();
  }
  void TearDown() override { temp_.reset(); }

  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

  static void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Names in the folder, to see that no temporary file was left behind.
  int FileCount() const { return int(temp_->Names().size()); }

  std::filesystem::path folder_;

 private:
  std::optional<test::TTempFolder> temp_;
};

}  // namespace pxv
