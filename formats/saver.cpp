#include "formats/saver.h"

#include <filesystem>

#include "colour/pxdib.h"
#include "platform/atomic_file.h"
#include "platform/file_names.h"

namespace pxv {

void WriteBMPFile(const TBitmap& picture, const std::string& path) {
  // The bitmap component writes 15, 16 and 32-bit pictures as 24-bit files.
  TPxDIB dib;
  dib.Assign(picture);
  WriteFileAtomically(path, [&](TStream& out) { dib.SaveToStream(out); });
}

std::string WithExtension(const std::string& fileName, const std::string& ext) {
  return std::filesystem::path(fileName).replace_extension(ext).string();
}

std::string SaveByFormat(const std::string& fileName, const TBitmap& picture, int formatIndex,
                         const TSaveContext& context) {
  const TOutputFormat* format = FindOutputFormat(formatIndex);
  if (format == nullptr) return {};
  const TSettingsValues defaults;
  const TOutputSettings& settings = context.Settings ? *context.Settings : defaults;
  const std::string target = WithExtension(fileName, format->Extension);

  if (formatIndex == kBMPFormat) {
    if (settings.CheckBMPColourCount() && context.BMPColourDialog)
      return context.BMPColourDialog(picture, target) ? target : std::string();
  } else if (context.ShowStatus) {
    const std::string name = std::filesystem::path(fileName).filename().string();
    context.ShowStatus(QStringLiteral("File-") + DisplayFileName(name) + QLatin1Char('>') + DisplayPath(target));
  }
  format->Write(picture, target, settings);
  return target;
}

}  // namespace pxv
