#include "formats/saver.h"

#include <filesystem>

#include "colour/pxdib.h"
#include "formats/jpeg_writer.h"
#include "formats/mag_picture.h"
#include "formats/png_writer.h"
#include "platform/atomic_file.h"

namespace pxv {
namespace {

enum TOutputFormat { ofBMP = 0, ofJPEG = 1, ofPNG = 2, ofMAG = 3 };

constexpr const char* kExtensions[] = {".BMP", ".JPG", ".PNG", ".MAG"};

// The picture itself when it has the depth, else a converted copy in holder.
const TBitmap& AtDepth(const TBitmap& picture, TPixelFormat format, TBitmap& holder) {
  if (picture.PixelFormat() == format) return picture;
  holder = picture;
  holder.SetPixelFormat(format);
  return holder;
}

// Indexed pictures keep their depth; everything else becomes 24-bit truecolour.
bool IsPNGDepth(const TBitmap& picture) {
  return IsPaletteFormat(picture.PixelFormat()) || picture.PixelFormat() == TPixelFormat::pf24bit;
}

void SaveJPEG(const TBitmap& picture, const std::string& target, int quality) {
  TBitmap converted;
  const TBitmap& rows = AtDepth(picture, TPixelFormat::pf24bit, converted);
  WriteFileAtomically(target, [&](TStream& out) { WriteJPEG(rows, out, quality); });
}

void SavePNG(const TBitmap& picture, const std::string& target, int compression, bool adaptive) {
  TBitmap converted;
  const TBitmap& rows = IsPNGDepth(picture) ? picture : AtDepth(picture, TPixelFormat::pf24bit, converted);
  const int level = PNGZlibLevel(compression);
  const TPNGFilter filter = adaptive ? TPNGFilter::Adaptive : TPNGFilter::None;
  WriteFileAtomically(target, [&](TStream& out) { WritePNG(rows, out, level, filter); });
}

void SaveMAG(const TBitmap& picture, const std::string& target) {
  TMagPicture mag;
  mag.Assign(picture);
  WriteFileAtomically(target, [&](TStream& out) { mag.SaveToStream(out); });
}

}  // namespace

void WriteBMPFile(const TBitmap& picture, const std::string& path) {
  // The bitmap component writes 15, 16 and 32-bit pictures as 24-bit files.
  TPxDIB dib;
  dib.Assign(picture);
  WriteFileAtomically(path, [&](TStream& out) { dib.SaveToStream(out); });
}

const char* OutputExtension(int formatIndex) {
  return formatIndex >= ofBMP && formatIndex <= ofMAG ? kExtensions[formatIndex] : nullptr;
}

std::string WithExtension(const std::string& fileName, const std::string& ext) {
  return std::filesystem::path(fileName).replace_extension(ext).string();
}

std::string SaveByFormat(const std::string& fileName, const TBitmap& picture, int formatIndex,
                         const TSaveContext& context) {
  const char* extension = OutputExtension(formatIndex);
  if (!extension) return {};
  const TSettingsValues defaults;
  const TOutputSettings& settings = context.Settings ? *context.Settings : defaults;
  const std::string target = WithExtension(fileName, extension);

  if (formatIndex == ofBMP) {
    if (settings.BMPChk() && context.BMPColourDialog)
      return context.BMPColourDialog(picture, target) ? target : std::string();
    WriteBMPFile(picture, target);
    return target;
  }

  if (context.ShowStatus) {
    const std::string name = std::filesystem::path(fileName).filename().string();
    context.ShowStatus("File-" + name + ">" + target);
  }
  switch (formatIndex) {
    case ofJPEG: SaveJPEG(picture, target, settings.BO_ComB()); break;
    case ofPNG: SavePNG(picture, target, settings.BO_ComA(), settings.PNGAdaptive()); break;
    default: SaveMAG(picture, target); break;
  }
  return target;
}

}  // namespace pxv
