#pragma once
// The user's data folder, where the program keeps files of its own between runs
// (the wallpaper bitmap, the remembered scanner): $XDG_DATA_HOME/pixvane, or
// ~/.local/share/pixvane when XDG_DATA_HOME is unset, empty or relative. No
// library is ever loaded from it.
#include <string>

namespace pxv {

// The folder's path, without creating anything.
std::string DataFolderPath();

// The folder's path, created (with its missing parents, private to the user)
// when it does not exist yet. Raises EFCreateError
// "Cannot create folder \"path\". reason" when it cannot be made.
std::string DataFolder();

}  // namespace pxv
