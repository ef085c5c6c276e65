#pragma once
// A disk that really fills: a tmpfs of a given size mounted on a fresh folder
// for one test, unmounted with the object. Mounting needs root; without it the
// test says so and skips.
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace pxv::test {

class TSmallDisk {
 public:
  TSmallDisk(const std::filesystem::path& folder, std::size_t bytes) : folder_(folder) {
    std::filesystem::create_directories(folder_);
    const std::string options = "size=" + std::to_string(bytes);
    mounted_ = geteuid() == 0 && ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~TSmallDisk() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  TSmallDisk(const TSmallDisk&) = delete;
  TSmallDisk& operator=(const TSmallDisk&) = delete;

  bool Mounted() const { return mounted_; }
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
};

}  // namespace pxv::test
