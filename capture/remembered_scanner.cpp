#include "capture/remembered_scanner.h"

#include <fstream>
#include <span>

#include "platform/atomic_file.h"
#include "platform/data_folder.h"

namespace pxv {
namespace {

// A device name is short; a longer first line is not one.
constexpr std::size_t kMaxNameBytes = 1024;

const char* const kFileName = "/scanner";

}  // namespace

std::string RememberedScanner() {
  std::ifstream file(DataFolderPath() + kFileName, std::ios::binary);
  std::string line;
  char c;
  while (file.get(c) && c != '\n' && c != '\r') {
    if (line.size() == kMaxNameBytes) return {};
    line.push_back(c);
  }
  return line;
}

void RememberScanner(const std::string& deviceName) {
  std::string line = deviceName.substr(0, deviceName.find_first_of("\r\n")) + "\n";
  WriteFileAtomically(DataFolder() + kFileName,
                      std::span(reinterpret_cast<const std::uint8_t*>(line.data()), line.size()));
}

}  // namespace pxv
