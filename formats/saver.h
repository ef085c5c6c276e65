#pragma once
// SaveByFormat: the one routine through which every picture file is written.
#include <functional>
#include <string>

#include "formats/output_settings.h"
#include "platform/bitmap.h"

namespace pxv {

// What saving needs from its caller.
struct TSaveContext {
  const TOutputSettings* Settings = nullptr;
  // Status panel 2 of the main window ("File-name>target"); may be empty.
  std::function<void(const std::string&)> ShowStatus;
  // With the colour-count check on, the BMP colour-reduction dialog takes over:
  // it is given the picture and the target path ending in ".BMP".
  std::function<void(const TBitmap& picture, const std::string& target)> BMPColourDialog;
};

// Writes picture as format 0 BMP, 1 JPEG, 2 PNG or 3 MAG to fileName with the
// format's extension; any other index writes nothing. Returns the path written,
// or empty when nothing was written.
std::string SaveByFormat(const std::string& fileName, const TBitmap& picture, int formatIndex,
                         const TSaveContext& context);

}  // namespace pxv
