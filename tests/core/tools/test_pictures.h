#pragma once
// Small pictures for the converter tests, made in the test and written by the
// program's own saving routine.
#include <filesystem>
#include <string>

#include "platform/bitmap.h"

namespace pxv::test {

enum class TPictureKind { TrueColour, Palette256, Palette16, Mono };

// Odd sizes, so that row padding and the MAG width rounding are exercised.
TBitmap MakePicture(TPictureKind kind);

// Writes picture as format 0 BMP, 1 JPEG, 2 PNG, 3 MAG next to path (the
// extension is replaced); returns the file written.
std::filesystem::path SavePicture(const TBitmap& picture, const std::filesystem::path& path, int format,
                                  int quality = 95);

// Decodes a file as the program does; the MAG plug-in of the build is loaded.
TBitmap LoadPicture(const std::filesystem::path& path);

// The folder holding the MAG decoder plug-in of the build.
std::filesystem::path MagPlugInFolder();

// Largest difference of one colour channel between the pictures, over the
// area of the first (the second may be wider, as MAG pictures are).
int LargestChannelDifference(const TBitmap& expected, const TBitmap& actual);
double MeanChannelDifference(const TBitmap& expected, const TBitmap& actual);

}  // namespace pxv::test
