#include "tools/convert/convert_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>

#include "input/plugin_host.h"
#include "platform/stream.h"

namespace pxv::convert {

namespace fs = std::filesystem;

std::optional<std::string> UnreadableReason(const std::string& source) {
  const auto couldNotRead = [](const char* reason) { return "could not be read: " + std::string(reason); };
  struct stat info;
  if (::stat(source.c_str(), &info) != 0)
    return errno == ENOENT ? "file not found" : couldNotRead(std::strerror(errno));
  if (S_ISDIR(info.st_mode)) return "is a folder";
  if (!S_ISREG(info.st_mode)) return couldNotRead("not a regular file");
  // Non-blocking, so that a file swapped for a pipe meanwhile cannot hang the run.
  const int fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return couldNotRead(std::strerror(errno));
  ::close(fd);
  return std::nullopt;
}

std::string NotDecodedMessage(const std::string& source, const TLoadContext& load) {
  if (DecoderFor(source) == TDecoderChoice::PlugIns && load.PlugIns != nullptr) {
    const std::vector<std::uint8_t> bytes = ReadWholeFile(source);
    if (const TPlugInEntry* plugIn = load.PlugIns->FirstAccepting(bytes.data(), bytes.size()))
      return "the plug-in " + fs::path(plugIn->FileName).filename().string() + " could not decode it";
  }
  return "no decoder reads this file";
}

std::optional<std::string> LoadForRun(const std::string& source, TBitmap& picture, const TLoadContext& load) {
  if (auto reason = UnreadableReason(source)) return reason;
  if (LoadByExtension(source, picture, load)) return std::nullopt;
  return NotDecodedMessage(source, load);
}

TFileResult ConvertFile(const std::string& source, const TConversion& conversion,
                        const std::function<std::optional<std::string>()>& claimTarget) {
  try {
    // Each job its own picture: nothing of one file can reach another's target.
    TBitmap picture;
    if (auto failure = LoadForRun(source, picture, conversion.Load)) return {false, *failure};
    if (auto refused = claimTarget()) return {false, *refused};
    for (const TOperation& operation : conversion.Operations) operation(picture);
    const std::string target = conversion.OutFolder.empty()
                                   ? source
                                   : (fs::path(conversion.OutFolder) / fs::path(source).filename()).string();
    const std::string written = SaveByFormat(target, picture, conversion.Format, conversion.Save);
    return {true, written};
  } catch (const std::bad_alloc&) {
    return {false, "Out of memory"};
  } catch (const std::exception& error) {
    return {false, error.what()};
  }
}

}  // namespace pxv::convert
