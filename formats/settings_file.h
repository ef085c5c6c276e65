#pragma once
// The settings file pxvn.ini: the nine output settings in section PXVN, and
// PNGFilter (1: the adaptive PNG filter), read like them. The
// window's settings commands and the converter both read and write it here, so
// there is one rule for every key.
#include <string>

#include "formats/output_settings.h"

namespace pxv {

// Reads the nine keys into mirrors, in the order Stretch, Drag, BMPChk, Color,
// BO_TYPE, BO_ComA, BO_ComB, File, Pallet. Each key's default is the mirror's
// current value, so a key missing from the file (or a value that is not a
// number) keeps it. Returns false, leaving mirrors alone, when no file exists.
bool ReadSettingsFile(const std::string& path, TSettingsValues& mirrors);

// Writes the nine keys in the same order; raises EIniFileException
// ("<path> に書き込めません") when the file cannot be written.
void WriteSettingsFile(const std::string& path, const TOutputSettings& values);

// Orient: whether pictures are turned upright by their EXIF orientation as
// they are loaded; on when the file or the key is missing. It is not one of the
// nine output settings: the dialog neither shows nor writes it, so the key
// stays as the user wrote it.
bool ReadOrientSetting(const std::string& path);

// The settings a run starts with: the file's values read over mirrors that are
// all false or 0 (so a key missing from an existing file gives 0), or the
// values of a run without a settings file (quality 75) when there is none.
TSettingsValues SettingsAtStart(const std::string& path);

}  // namespace pxv
