#include "formats/settings_file.h"

#include <filesystem>

#include "platform/profile_file.h"

namespace pxv {

namespace {

constexpr const char* kSection = "PXVN";
constexpr const char* kPNGFilter = "PNGFilter";  // 1: adaptive; anything else none

}  // namespace

bool ReadSettingsFile(const std::string& path, TSettingsValues& mirrors) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  const TProfileFile file(path);
  mirrors.stretch = file.ReadBool(kSection, "Stretch", mirrors.stretch);
  mirrors.drag = file.ReadBool(kSection, "Drag", mirrors.drag);
  mirrors.bmpChk = file.ReadBool(kSection, "BMPChk", mirrors.bmpChk);
  mirrors.color = file.ReadBool(kSection, "Color", mirrors.color);
  mirrors.boType = file.ReadInteger(kSection, "BO_TYPE", mirrors.boType);
  mirrors.boComA = file.ReadInteger(kSection, "BO_ComA", mirrors.boComA);
  mirrors.boComB = file.ReadInteger(kSection, "BO_ComB", mirrors.boComB);
  mirrors.file = file.ReadBool(kSection, "File", mirrors.file);
  mirrors.pallet = file.ReadBool(kSection, "Pallet", mirrors.pallet);
  mirrors.pngAdaptive = file.ReadInteger(kSection, kPNGFilter, mirrors.pngAdaptive ? 1 : 0) == 1;
  return true;
}

void WriteSettingsFile(const std::string& path, const TOutputSettings& values) {
  TProfileFile file(path);
  file.WriteBool(kSection, "Stretch", values.Stretch());
  file.WriteBool(kSection, "Drag", values.Drag());
  file.WriteBool(kSection, "BMPChk", values.BMPChk());
  file.WriteBool(kSection, "Color", values.Color());
  file.WriteInteger(kSection, "BO_TYPE", values.BO_TYPE());
  file.WriteInteger(kSection, "BO_ComA", values.BO_ComA());
  file.WriteInteger(kSection, "BO_ComB", values.BO_ComB());
  file.WriteBool(kSection, "File", values.File());
  file.WriteBool(kSection, "Pallet", values.Pallet());
  // Written only when on, so that a file of the nine settings stays as it is.
  if (values.PNGAdaptive()) file.WriteInteger(kSection, kPNGFilter, 1);
}

bool ReadOrientSetting(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return true;
  return TProfileFile(path).ReadBool(kSection, "Orient", true);
}

TSettingsValues SettingsAtStart(const std::string& path) {
  TSettingsValues mirrors;
  mirrors.boComB = 0;  // the program's mirrors start all false or 0
  if (!ReadSettingsFile(path, mirrors)) return TSettingsValues{};
  return mirrors;
}

}  // namespace pxv
