// --thumbnail SIZE IN OUT: the freedesktop thumbnailer convention. File
// managers name OUT themselves, so the PNG goes to exactly that name rather
// than through SaveByFormat, which would give it the extension ".PNG".
#include <algorithm>
#include <cstdio>

#include "formats/png_writer.h"
#include "input/loader.h"
#include "input/plugin_host.h"
#include "platform/atomic_file.h"
#include "platform/picture_budget.h"
#include "platform/stretch.h"
#include "tools/convert/convert_file.h"
#include "tools/convert/run_modes.h"

namespace pxv::convert {
namespace {

// The picture scaled by area averaging so that its longer side is at most
// size; smaller pictures keep their size.
TBitmap Thumbnail(const TBitmap& picture, int size) {
  const int longer = std::max(picture.Width(), picture.Height());
  if (longer <= size) return picture;
  const int width = std::max(1, int(std::int64_t(picture.Width()) * size / longer));
  const int height = std::max(1, int(std::int64_t(picture.Height()) * size / longer));
  TBitmap thumbnail(width, height, TPixelFormat::pf24bit);
  StretchHalftone(picture, Rect(0, 0, picture.Width(), picture.Height()), thumbnail, Rect(0, 0, width, height));
  return thumbnail;
}

}  // namespace

int RunThumbnail(const TConvertOptions& options) {
  const std::string& source = options.Files[0];
  const std::string& target = options.Files[1];
  ReadLoadSettings();
  TSpiPlugIn host;
  LoadPlugIns(host, options);
  try {
    // Thumbnailers run on whatever a file manager shows: the automatic roads'
    // budget, and JPEG decoded at the smallest scale that covers the thumbnail.
    const TPictureBudgetScope automatic(kAutomaticPicturePixels);
    TBitmap picture;
    const TLoadContext context{&host, {}, {options.ThumbnailSize, options.ThumbnailSize}};
    std::optional<std::string> failure = LoadForRun(source, picture, context);
    if (!failure && picture.Empty()) failure = NotDecodedMessage(source, context);
    if (failure) {
      std::fprintf(stderr, "%s: %s\n", source.c_str(), failure->c_str());
      return 1;
    }
    if (picture.PixelFormat() != TPixelFormat::pf24bit) picture.SetPixelFormat(TPixelFormat::pf24bit);
    const TBitmap thumbnail = Thumbnail(picture, options.ThumbnailSize);
    WriteFileAtomically(target, [&](TStream& out) { WritePNG(thumbnail, out, PNGZlibLevel(0)); });
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%s: %s\n", source.c_str(), failure.what());
    return 1;
  }
  return 0;
}

}  // namespace pxv::convert
