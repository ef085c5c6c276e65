#pragma once
// Runs the built pixvane-convert as a process in a folder of its own.
#include <filesystem>
#include <string>
#include <vector>

namespace pxv::test {

struct TRunResult {
  int Status = -1;
  std::string Out;
  std::string Err;
};

// Runs the command with folder as its current directory. With terminal,
// standard error is a pseudo-terminal (its output still comes back in Err).
TRunResult RunConvert(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                      bool terminal = false);

// A fresh empty folder for one test, removed with the object.
class TTempFolder {
 public:
  TTempFolder();
  ~TTempFolder();
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);

}  // namespace pxv::test
