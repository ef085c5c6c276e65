#include "platform/volumes.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <algorithm>

#include "platform/file_names.h"

namespace pxv {

std::vector<std::string> MountedVolumes() {
  std::vector<std::string> volumes;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    // Pseudo file systems (proc, tmpfs, overlays of containers …) name no device.
    if (!volume.isValid() || !volume.device().startsWith("/dev/")) continue;
    volumes.push_back(QFile::encodeName(volume.rootPath()).toStdString());
  }
  const QStorageInfo home(QDir::homePath());
  if (home.isValid()) volumes.push_back(QFile::encodeName(home.rootPath()).toStdString());
  std::erase(volumes, std::string("/"));
  SortFileNames(volumes);
  volumes.erase(std::unique(volumes.begin(), volumes.end()), volumes.end());
  volumes.insert(volumes.begin(), "/");
  return volumes;
}

std::string VolumeOf(const std::string& path, const std::vector<std::string>& volumes) {
  std::string best = "/";
  for (const std::string& root : volumes) {
    const bool inside = path == root || (path.starts_with(root) && (root.back() == '/' || path[root.size()] == '/'));
    if (inside && root.size() > best.size()) best = root;
  }
  return best;
}

}  // namespace pxv
