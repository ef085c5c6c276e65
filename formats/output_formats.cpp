#include "formats/output_formats.h"

#include "colour/pxdib.h"
#include "formats/jpeg_writer.h"
#include "formats/mag_picture.h"
#include "formats/png_writer.h"
#include "formats/saver.h"
#include "platform/atomic_file.h"

namespace pxv {
namespace {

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

void SaveBMP(const TBitmap& picture, const std::string& target, const TOutputSettings&) {
  WriteBMPFile(picture, target);
}

void SaveJPEG(const TBitmap& picture, const std::string& target, const TOutputSettings& settings) {
  TBitmap converted;
  const TBitmap& rows = AtDepth(picture, TPixelFormat::pf24bit, converted);
  WriteFileAtomically(target, [&](TStream& out) { WriteJPEG(rows, out, settings.JPEGQuality()); });
}

void SavePNG(const TBitmap& picture, const std::string& target, const TOutputSettings& settings) {
  TBitmap converted;
  const TBitmap& rows = IsPNGDepth(picture) ? picture : AtDepth(picture, TPixelFormat::pf24bit, converted);
  const int level = PNGZlibLevel(settings.PNGCompression());
  const TPNGFilter filter = settings.PNGAdaptive() ? TPNGFilter::Adaptive : TPNGFilter::None;
  WriteFileAtomically(target, [&](TStream& out) { WritePNG(rows, out, level, filter); });
}

void SaveMAG(const TBitmap& picture, const std::string& target, const TOutputSettings&) {
  TMagPicture mag;
  mag.Assign(picture);
  WriteFileAtomically(target, [&](TStream& out) { mag.SaveToStream(out); });
}

constexpr TOutputFormat kOutputFormats[] = {
    {"BMP", ".BMP", "ビットマップ (*.bmp)", "*.bmp", SaveBMP},
    {"JPEG", ".JPG", "ジェイペグ(*.JPG)", "*.JPG", SaveJPEG},
    {"PNG", ".PNG", "ピング(*.PNG)", "*.PNG", SavePNG},
    {"MAG", ".MAG", "マグロ(*.MAG)", "*.MAG", SaveMAG},
};

}  // namespace

std::span<const TOutputFormat> OutputFormats() { return kOutputFormats; }

const TOutputFormat* FindOutputFormat(int formatIndex) {
  if (formatIndex < 0 || std::size_t(formatIndex) >= std::size(kOutputFormats)) return nullptr;
  return &kOutputFormats[formatIndex];
}

const char* OutputExtension(int formatIndex) {
  const TOutputFormat* format = FindOutputFormat(formatIndex);
  return format != nullptr ? format->Extension : nullptr;
}

std::string SaveDialogFilter() {
  std::string filter;
  for (const TOutputFormat& format : kOutputFormats) {
    if (!filter.empty()) filter += '|';
    filter += std::string(format.Description) + '|' + format.Mask;
  }
  return filter;
}

std::string StandardFormatsFilter() {
  std::string masks;
  for (const TOutputFormat& format : kOutputFormats) {
    if (!masks.empty()) masks += ';';
    masks += std::string("*") + format.Extension;
  }
  return "標準画像形式|" + masks + "|";
}

}  // namespace pxv
