#include "input/plugin_folders.h"

#include <filesystem>
#include <system_error>

#include "input/plugin_host.h"

namespace pxv {

std::string InstalledPlugInFolder() {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const fs::path folder = (executable.parent_path() / PIXVANE_PLUGIN_DIR_FROM_BIN).lexically_normal();
  return fs::is_directory(folder, error) ? folder.string() : std::string();
}

int LoadPlugInFolders(TSpiPlugIn& host, const std::string& startFolder) {
  int loaded = host.LoadPlugIns(startFolder + "/*.SPI");
  const std::string installed = InstalledPlugInFolder();
  std::error_code error;
  if (!installed.empty() && !std::filesystem::equivalent(installed, startFolder, error))
    loaded += host.LoadPlugIns(installed + "/*.SPI");
  return loaded;
}

}  // namespace pxv
