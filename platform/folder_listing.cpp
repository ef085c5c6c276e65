#include "platform/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "platform/file_names.h"

namespace pxv {
namespace {

enum class TEntryKind { File, Folder, Other };

// The kind of an entry, following links; d_type spares a stat for most.
TEntryKind KindOf(DIR* dir, const dirent* entry) {
  if (entry->d_type == DT_REG) return TEntryKind::File;
  if (entry->d_type == DT_DIR) return TEntryKind::Folder;
  if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) return TEntryKind::Other;
  struct stat info {};
  if (fstatat(dirfd(dir), entry->d_name, &info, 0) != 0) return TEntryKind::Other;
  if (S_ISREG(info.st_mode)) return TEntryKind::File;
  if (S_ISDIR(info.st_mode)) return TEntryKind::Folder;
  return TEntryKind::Other;
}

// The names of the entries of one kind that pass keep, sorted.
template <class Keep>
std::vector<std::string> List(const std::string& folder, TEntryKind kind, Keep keep) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view name(entry->d_name);
    if (name == "." || name == "..") continue;
    if (KindOf(dir, entry) == kind && keep(name)) names.emplace_back(name);
  }
  closedir(dir);
  SortFileNames(names);
  return names;
}

bool StatIs(const std::string& path, mode_t type) {
  struct stat info {};
  return !path.empty() && stat(path.c_str(), &info) == 0 && (info.st_mode & S_IFMT) == type;
}

}  // namespace

std::vector<std::string> ListFiles(const std::string& folder, std::string_view masks) {
  return List(folder, TEntryKind::File, [masks](std::string_view name) { return MatchesMask(name, masks); });
}

std::vector<std::string> ListSubfolders(const std::string& folder) {
  return List(folder, TEntryKind::Folder, [](std::string_view) { return true; });
}

std::vector<std::string> ListVisibleFiles(const std::string& folder, bool (*keep)(const std::string& name)) {
  return List(folder, TEntryKind::File,
              [keep](std::string_view name) { return name.front() != '.' && keep(std::string(name)); });
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (path.empty() || path.back() != '/') path += '/';
  path += name;
  return path;
}

std::string FolderOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string NameOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool IsFile(const std::string& path) { return StatIs(path, S_IFREG); }

bool IsFolder(const std::string& path) { return StatIs(path, S_IFDIR); }

}  // namespace pxv
