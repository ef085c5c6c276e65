#pragma once
// The settings file pxvn.ini: section PXVN, nine keys in a fixed order.
// Booleans are stored as 1 and 0 and read as integers (non-zero is true);
// a value longer than two characters that begins with 0x is hexadecimal.
#include <string>

#include "formats/output_settings.h"

namespace pxv {

inline constexpr char kSettingsSection[] = "PXVN";
inline constexpr char kSettingsFileName[] = "pxvn.ini";

// Reads the nine keys into the mirrors when a file exists at path and returns
// whether one did. A key's default is the mirror's current value, so a key
// that is missing or not a number leaves it unchanged.
bool ReadSettingsFile(const std::string& path, TSettingsValues& mirrors);

// Writes the nine keys; other sections and keys of the file are kept.
void WriteSettingsFile(const std::string& path, const TSettingsValues& mirrors);

}  // namespace pxv
