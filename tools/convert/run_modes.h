#pragma once
// The things pixvane-convert does; each returns the exit status and
// raises EUsage for wrong usage found while setting up.
#include "tools/convert/convert_options.h"

namespace pxv {
class TSpiPlugIn;
}

namespace pxv::convert {

// The plug-ins of the current folder and the installed ones, as the program
// loads them, or those of --plugins alone.
void LoadPlugIns(TSpiPlugIn& host, const TConvertOptions& options);

// The loading rule of the current folder's pxvn.ini (Orient), for every mode
// that loads pictures.
void ReadLoadSettings();

int RunConversion(const TConvertOptions& options);
int RunInfo(const TConvertOptions& options);
int RunListPlugIns(const TConvertOptions& options);
int RunThumbnail(const TConvertOptions& options);
int RunMovie(const TConvertOptions& options);

}  // namespace pxv::convert
