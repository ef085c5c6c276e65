#pragma once
// Where decoder plug-ins come from: the start folder first, then the plug-in
// folder of an installed Pixvane (lib/pixvane beside the installed program's
// bin folder), so an installed program reads MAG files from any folder while a
// plug-in in the start folder still takes precedence.
#include <string>
#include <vector>

namespace pxv {

class TSpiPlugIn;

// The installed plug-in folder, found from this executable's own path; empty
// when the program does not run from an installation that has one.
std::string InstalledPlugInFolder();

// Loads the *.SPI libraries of startFolder, then those of the installed folder
// whose names the start folder does not have. Returns how many were loaded.
int LoadPlugInFolders(TSpiPlugIn& host, const std::string& startFolder);

}  // namespace pxv
