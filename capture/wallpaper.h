#pragma once
// Making the working picture the desktop wallpaper: the picture is written to
// pxKABE.bmp in the data folder, then the desktop's own tool is asked to show
// it.
#include <QString>
#include <string>

#include "capture/wallpaper_commands.h"
#include "platform/bitmap.h"

namespace pxv {

// DataFolder() + "/pxKABE.bmp", the folder made when missing.
std::string WallpaperFilePath();

enum class TWallpaperOutcome {
  Shown,        // the desktop's tool was asked to show it
  ShownStored,  // a session-only wallpaper was asked for; the desktop has none
  NoTool,       // the file is written, but no tool of this desktop is installed
};

// Writes picture as an uncompressed BMP at its own depth, replacing the old
// file only once the new one is complete, then runs the tools of the desktop
// XDG_CURRENT_DESKTOP names. A failed write raises (EFCreateError, EWriteError)
// before any tool runs, leaving the wallpaper as it was; what a tool answers
// is not judged.
TWallpaperOutcome SetWallpaper(const TBitmap& picture, TWallpaperMode mode);

// The status bar's words for an outcome (empty when there is nothing to say).
QString WallpaperStatusText(TWallpaperOutcome outcome);

}  // namespace pxv
