#pragma once
// While it lives, a folder refuses new files to this process: its write
// permission is taken away and, since that does not stop root, a root process
// acts as the unprivileged user "nobody" meanwhile.
#include <unistd.h>

#include <filesystem>

namespace pxv::test {

class UnwritableFolder {
 public:
  explicit UnwritableFolder(const std::filesystem::path& folder) : folder_(folder) {
    using std::filesystem::perms;
    std::filesystem::permissions(folder_, perms::owner_read | perms::owner_exec | perms::group_read |
                                              perms::group_exec | perms::others_read | perms::others_exec);
    constexpr uid_t kNobody = 65534;
    if (::geteuid() == 0) droppedRoot_ = ::seteuid(kNobody) == 0;
  }
  ~UnwritableFolder() {
    if (droppedRoot_) (void)::seteuid(0);
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
  }
  UnwritableFolder(const UnwritableFolder&) = delete;
  UnwritableFolder& operator=(const UnwritableFolder&) = delete;

 private:
  std::filesystem::path folder_;
  bool droppedRoot_ = false;
};

}  // namespace pxv::test
