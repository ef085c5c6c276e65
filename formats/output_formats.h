#pragma once
// The output formats, in the order whose index the settings keep (BO_TYPE),
// the output settings dialog lists and the save dialog's filter counts: one
// row each, read by the dialogs, SaveByFormat and the converter. Adding a
// format is one row and its writer.
#include <span>
#include <string>

#include "formats/output_settings.h"
#include "platform/bitmap.h"

namespace pxv {

struct TOutputFormat {
  const char* Name;         // "JPEG": the output settings' list entry
  const char* Extension;    // ".JPG": the extension a saved file gets
  const char* Description;  // "ジェイペグ(*.JPG)": the save dialog's entry
  const char* Mask;         // "*.JPG": what that entry lists
  // Writes the picture under exactly that name, replacing an existing file
  // only once the new one is complete.
  void (*Write)(const TBitmap& picture, const std::string& target, const TOutputSettings& settings);
};

// BMP is the format whose saving the colour-count check can hand to the BMP
// colour-reduction dialog.
inline constexpr int kBMPFormat = 0;

std::span<const TOutputFormat> OutputFormats();
// The format of an index, or null for any other index.
const TOutputFormat* FindOutputFormat(int formatIndex);
// The extensions of the output formats, and null for any other index.
const char* OutputExtension(int formatIndex);

// "description|mask|..." of the save dialog, one pair a format.
std::string SaveDialogFilter();
// "標準画像形式|*.BMP;*.JPG;...|": the program's own formats, which it reads
// too, as the first entry of the open dialog.
std::string StandardFormatsFilter();

}  // namespace pxv
