#pragma once
// SaveByFormat: the one routine through which every picture file is written.
#include <QString>
#include <functional>
#include <string>

#include "formats/output_formats.h"
#include "formats/output_settings.h"
#include "platform/bitmap.h"

namespace pxv {

// What saving needs from its caller.
struct TSaveContext {
  // The live output settings; null reads the defaults of a run without a
  // settings file.
  const TOutputSettings* Settings = nullptr;
  // Status panel 2 of the main window ("File-name>target", the names decoded
  // for display); may be empty.
  std::function<void(const QString&)> ShowStatus;
  // With the colour-count check on, the BMP colour-reduction dialog takes over:
  // it is given the picture and the target path ending in ".BMP" and answers
  // whether it wrote the file. Empty: the plain BMP writer runs.
  std::function<bool(const TBitmap& picture, const std::string& target)> BMPColourDialog;
};

// The plain BMP writer under exactly that name (no extension is changed): an
// uncompressed BMP at the picture's depth (15, 16 and 32-bit pictures as
// 24-bit files), replacing an existing file only once the new one is complete.
void WriteBMPFile(const TBitmap& picture, const std::string& path);

// fileName with its extension replaced by (or, without one, followed by) ext.
std::string WithExtension(const std::string& fileName, const std::string& ext);

// Writes picture in an output format (formats/output_formats.h) to fileName
// with the format's extension, replacing an existing file only once the new one is
// complete; any other index writes nothing. Returns the path written, or empty
// when nothing was written. Errors of the writers and the file system propagate;
// a failed save leaves the previous file as it was.
std::string SaveByFormat(const std::string& fileName, const TBitmap& picture, int formatIndex,
                         const TSaveContext& context);

}  // namespace pxv
