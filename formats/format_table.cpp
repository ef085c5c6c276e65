#include "formats/format_table.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace pxv {

std::string ColourDepthText(TPixelFormat format) {
  switch (format) {
    case TPixelFormat::pf1bit: return "2Bit/2色";
    case TPixelFormat::pf4bit: return "4Bit/16色";
    case TPixelFormat::pf8bit: return "8Bit/256色";
    case TPixelFormat::pf15bit: return "15Bit/32768色";
    case TPixelFormat::pf16bit: return "16Bit/65536色";
    case TPixelFormat::pf24bit: return "24Bit/1677万色";
    case TPixelFormat::pf32bit: return "32Bit/24億色";
    case TPixelFormat::pfDevice: break;
  }
  return {};
}

namespace {

struct TFormatEntry {
  std::string_view extension;
  std::string_view text;
};

constexpr std::array<TFormatEntry, 14> kFormats{{
    {".bmp", "○：ＭＳ・ビットマップフォーマット"},
    {".mag", "○：ＭＡＧフォーマット"},
    {".png", "○：ピングフォーマット"},
    {".jpg", "×：ジェイペグフォーマット"},
    {".dds", "×：Ｓ３・Ｓ３ＴＣフォーマット"},
    {".pms", "○：アリス・ＰＭＳフォーマット"},
    {".kvz", "○：ＱＯＶＡ・カベルナフォーマット"},
    {".pi", "○：ＰＩフォーマット"},
    {".tif", "○：ＴＩＦＦフォーマット"},
    {".gif", "○：ＧＩＦフォーマット"},
    {".tga", "○：ＴＧＡフォーマット"},
    {".xyz", "○：ＲＰＧツクール２０００・ＸＹＺフォーマット"},
    {".ipf", "○：Ｆ＆Ｃ・ＩＰＦフォーマット"},
    {".pdt", "○：ＫＥＹ・ＰＤＴフォーマット"},
}};

}  // namespace

std::string FormatDescription(std::string_view extension) {
  std::string lower(extension);
  // Only ASCII letters fold, as the Windows lower-casing does for these names.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
    return c < 0x80 ? char(std::tolower(c)) : char(c);
  });
  for (const TFormatEntry& entry : kFormats)
    if (entry.extension == lower) return std::string(entry.text);
  return {};
}

}  // namespace pxv
