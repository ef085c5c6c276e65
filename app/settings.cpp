// The main window's side of the settings file: reading it at the first
// showing into the mirrors, the two windows and the dialog's controls, and
// writing the mirrors when the output settings dialog is confirmed.
#include "app/main_window.h"
#include "formats/settings_file.h"
#include "input/loader.h"
#include "forms/drawing_palette_form.h"
#include "forms/file_explorer_form.h"
#include "forms/form_registry.h"
#include "forms/output_settings_form.h"

namespace pxv {

std::string TForm1::SettingsPath() const { return startFolder_ + "/pxvn.ini"; }

void TForm1::ReadSettings(const std::string& path) {
  SetOrientOnLoad(ReadOrientSetting(path));
  if (!ReadSettingsFile(path, mirrors_)) return;
  if (mirrors_.ShowFileExplorer()) ShowWindow(Forms().FileExplorer, "FileExplorer1", true);
  if (mirrors_.ShowDrawingPalette()) ShowWindow(Forms().DrawingPalette, "DrawingPalette1", true);
  Forms().OutputSettings->SetValues(mirrors_);
}

void TForm1::WriteSettings(const std::string& path) { WriteSettingsFile(path, mirrors_); }

}  // namespace pxv
