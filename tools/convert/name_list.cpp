#include "tools/convert/name_list.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tools/convert/convert_options.h"

namespace pxv::convert {

std::vector<std::string> SplitNameList(const std::string& bytes, bool nulSeparated) {
  const char separator = nulSeparated ? '\0' : '\n';
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find(separator, start);
    if (end == std::string::npos) end = bytes.size();
    if (end > start) names.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

std::vector<std::string> ReadNameList(const std::string& source, bool nulSeparated) {
  const bool standardInput = source == "-";
  std::FILE* file = standardInput ? stdin : std::fopen(source.c_str(), "rb");
  if (file == nullptr)
    throw EUsage("--files-from: cannot open '" + source + "': " + std::strerror(errno));
  std::string bytes;
  char buffer[65536];
  std::size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, count);
  const bool failed = std::ferror(file) != 0;
  const int error = errno;
  if (!standardInput) std::fclose(file);
  if (failed) throw EUsage("--files-from: cannot read '" + source + "': " + std::strerror(error));
  return SplitNameList(bytes, nulSeparated);
}

}  // namespace pxv::convert
