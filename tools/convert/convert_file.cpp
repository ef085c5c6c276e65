#include "tools/convert/convert_file.h"

#include <filesystem>
#include <new>

namespace pxv::convert {

namespace fs = std::filesystem;

std::string NotDecodedMessage(const std::string& source) {
  std::error_code error;
  if (!fs::exists(source, error)) return "file not found";
  return "no picture decoded (no decoder reads this file)";
}

TFileResult ConvertFile(const std::string& source, const TConversion& conversion) {
  try {
    // Each job its own picture: nothing of one file can reach another's target.
    TBitmap picture;
    if (!LoadByExtension(source, picture, conversion.Load)) return {false, NotDecodedMessage(source)};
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
