#include "app/settings.h"

#include <filesystem>

#include "platform/profile_file.h"

namespace pxv {

bool ReadSettingsFile(const std::string& path, TSettingsValues& mirrors) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return false;
  const TProfileFile ini(path);
  const auto readBool = [&](const char* key, bool& value) { value = ini.ReadBool(kSettingsSection, key, value); };
  const auto readInteger = [&](const char* key, int& value) {
    value = ini.ReadInteger(kSettingsSection, key, value);
  };
  readBool("Stretch", mirrors.stretch);
  readBool("Drag", mirrors.drag);
  readBool("BMPChk", mirrors.bmpChk);
  readBool("Color", mirrors.color);
  readInteger("BO_TYPE", mirrors.boType);
  readInteger("BO_ComA", mirrors.boComA);
  readInteger("BO_ComB", mirrors.boComB);
  readBool("File", mirrors.file);
  readBool("Pallet", mirrors.pallet);
  return true;
}

void WriteSettingsFile(const std::string& path, const TSettingsValues& mirrors) {
  TProfileFile ini(path);
  ini.WriteBool(kSettingsSection, "Stretch", mirrors.stretch);
  ini.WriteBool(kSettingsSection, "Drag", mirrors.drag);
  ini.WriteBool(kSettingsSection, "BMPChk", mirrors.bmpChk);
  ini.WriteBool(kSettingsSection, "Color", mirrors.color);
  ini.WriteInteger(kSettingsSection, "BO_TYPE", mirrors.boType);
  ini.WriteInteger(kSettingsSection, "BO_ComA", mirrors.boComA);
  ini.WriteInteger(kSettingsSection, "BO_ComB", mirrors.boComB);
  ini.WriteBool(kSettingsSection, "File", mirrors.file);
  ini.WriteBool(kSettingsSection, "Pallet", mirrors.pallet);
}

}  // namespace pxv
