#include "platform/data_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/exceptions.h"

namespace pxv {
namespace {

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return home;
  const passwd* entry = ::getpwuid(::getuid());
  return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "/";
}

// Makes every missing folder of path, each with mode 0700 as the XDG base
// directory rules ask; folders already there are left as they are.
void MakeFolders(const std::string& path) {
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string prefix = path.substr(0, slash);
    struct stat info;
    const bool isFolder = ::stat(prefix.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    if (!isFolder && ::mkdir(prefix.c_str(), 0700) != 0)
      throw EFCreateError("Cannot create folder \"" + path + "\". " + std::strerror(errno));
    if (slash == std::string::npos) break;
  }
}

}  // namespace

std::string DataFolderPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::string base = xdg != nullptr && xdg[0] == '/' ? std::string(xdg) : HomeFolder() + "/.local/share";
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return (base == "/" ? "" : base) + "/pixvane";
}

std::string DataFolder() {
  const std::string path = DataFolderPath();
  MakeFolders(path);
  return path;
}

}  // namespace pxv
