// Every file of the PNG suite: the valid ones decode to the depth the program
// gives their colour type and bit depth, with the pixels libpng itself
// delivers; the corrupted ones (x*.png) are refused, or decoded where only a
// CRC is wrong.
#include <png.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

#include "input/png_decoder.h"
#include "platform/stream.h"

namespace pxv {
namespace {

namespace fs = std::filesystem;
const fs::path kSuite = fs::path(PIXVANE_TEST_DATA) / "pngsuite";

std::vector<std::string> SuiteFiles(bool corrupted) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(kSuite)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() == ".png" && (name[0] == 'x') == corrupted) names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// What libpng delivers for the file with its alpha and 16-bit halves dropped
// and sub-byte samples unpacked: one byte per sample, rows top-down. Colour
// type and bit depth are the file's own.
struct TReference {
  png_uint_32 Width = 0, Height = 0;
  int ColourType = 0, BitDepth = 0, Channels = 0;
  std::vector<std::uint8_t> Samples;
  std::vector<png_color> Palette;
};

bool ReadReference(FILE* file, png_structp png, png_infop info, TReference& out) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_read_png(png, info, PNG_TRANSFORM_STRIP_16 | PNG_TRANSFORM_STRIP_ALPHA | PNG_TRANSFORM_PACKING, nullptr);
  out.Width = png_get_image_width(png, info);
  out.Height = png_get_image_height(png, info);
  out.Channels = png_get_channels(png, info);
  png_bytepp rows = png_get_rows(png, info);
  out.Samples.resize(std::size_t(out.Width) * out.Height * std::size_t(out.Channels));
  for (png_uint_32 y = 0; y < out.Height; ++y)
    std::copy_n(rows[y], std::size_t(out.Width) * std::size_t(out.Channels), &out.Samples[y * out.Width * out.Channels]);
  png_colorp palette = nullptr;
  int entries = 0;
  if (png_get_PLTE(png, info, &palette, &entries) != 0) out.Palette.assign(palette, palette + entries);
  return true;
}

TReference LibpngDecode(const fs::path& path) {
  TReference reference;
  FILE* file = std::fopen(path.c_str(), "rb");
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  const bool ok = ReadReference(file, png, info, reference);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  EXPECT_TRUE(ok) << "libpng refused " << path;
  const auto bytes = ReadWholeFile(path.string());
  reference.BitDepth = bytes.at(24);
  reference.ColourType = bytes.at(25);
  return reference;
}

// The program's picture format for each colour type and bit depth.
TPixelFormat ExpectedFormat(int colourType, int depth) {
  static const std::map<std::pair<int, int>, TPixelFormat> kTable = {
      {{0, 1}, TPixelFormat::pf1bit},  {{0, 2}, TPixelFormat::pf4bit},  {{0, 4}, TPixelFormat::pf4bit},
      {{0, 8}, TPixelFormat::pf8bit},  {{0, 16}, TPixelFormat::pf8bit}, {{2, 8}, TPixelFormat::pf24bit},
      {{2, 16}, TPixelFormat::pf24bit}, {{3, 1}, TPixelFormat::pf1bit}, {{3, 2}, TPixelFormat::pf4bit},
      {{3, 4}, TPixelFormat::pf4bit},  {{3, 8}, TPixelFormat::pf8bit},  {{4, 8}, TPixelFormat::pf24bit},
      {{4, 16}, TPixelFormat::pf24bit}, {{6, 8}, TPixelFormat::pf24bit}, {{6, 16}, TPixelFormat::pf24bit}};
  return kTable.at({colourType, depth});
}

class PngSuiteValid : public ::testing::TestWithParam<std::string> {};

TEST_P(PngSuiteValid, DecodesAsLibpngDoes) {
  const fs::path path = kSuite / (GetParam() + ".png");
  const TReference ref = LibpngDecode(path);
  TBitmap picture;
  DecodePNG(ReadWholeFile(path.string()), picture);
  ASSERT_EQ(picture.Width(), int(ref.Width));
  ASSERT_EQ(picture.Height(), int(ref.Height));
  ASSERT_EQ(picture.PixelFormat(), ExpectedFormat(ref.ColourType, ref.BitDepth));

  if (ref.ColourType == PNG_COLOR_TYPE_PALETTE) {
    const std::size_t kept = std::min<std::size_t>(ref.Palette.size(), std::size_t(1) << picture.BitCount());
    ASSERT_EQ(picture.Palette().size(), kept);
    for (std::size_t i = 0; i < kept; ++i)
      EXPECT_EQ(picture.Palette()[i], (TRGBQuad{ref.Palette[i].blue, ref.Palette[i].green, ref.Palette[i].red, 0}));
  } else if (ref.ColourType == PNG_COLOR_TYPE_GRAY) {
    const int levels = ref.BitDepth >= 8 ? 256 : 1 << ref.BitDepth;
    ASSERT_EQ(picture.Palette().size(), std::size_t(levels));
    EXPECT_EQ(picture.Palette()[std::size_t(levels - 1)], (TRGBQuad{255, 255, 255, 0}));
  }

  const bool indexed = IsPaletteFormat(picture.PixelFormat());
  int mismatches = 0;
  for (png_uint_32 y = 0; y < ref.Height; ++y) {
    for (png_uint_32 x = 0; x < ref.Width; ++x) {
      const std::uint8_t* s = &ref.Samples[(y * ref.Width + x) * std::size_t(ref.Channels)];
      const TColor expected = ref.Channels >= 3 ? RGB(s[0], s[1], s[2]) : RGB(s[0], s[0], s[0]);
      const bool same = indexed ? picture.GetIndex(int(x), int(y)) == s[0]
                                : picture.GetPixel(int(x), int(y)) == expected;
      if (!same && ++mismatches <= 3) ADD_FAILURE() << "pixel " << x << "," << y << " differs";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(PngSuite, PngSuiteValid, ::testing::ValuesIn(SuiteFiles(false)),
                         [](const auto& info) { return info.param; });

// What becomes of each corrupted file: its refusal, or nothing for the two
// whose only damage is a chunk CRC.
const std::map<std::string, std::string> kCorrupted = {
    {"xc1n0g08", "Error ColorType"},     {"xc9n2c08", "Error ColorType"}, {"xcrn0g04", "Not PNG Image"},
    {"xcsn0g01", ""},                    {"xd0n2c08", "Error BitDepth"},  {"xd3n2c08", "Error BitDepth"},
    {"xd9n2c08", "Error BitDepth"},      {"xdtn0g01", "not next IDAT Chunk"}, {"xhdn0g08", ""},
    {"xlfn0g04", "Not PNG Image"},       {"xs1n0g01", "Not PNG Image"},   {"xs2n0g01", "Not PNG Image"},
    {"xs4n0g01", "Not PNG Image"},       {"xs7n0g01", "Not PNG Image"}};

class PngSuiteCorrupted : public ::testing::TestWithParam<std::string> {};

TEST_P(PngSuiteCorrupted, AreRefusedOrDecodedDespiteTheirCrc) {
  ASSERT_EQ(kCorrupted.count(GetParam()), 1u) << "no expectation for " << GetParam();
  const std::string& message = kCorrupted.at(GetParam());
  TBitmap picture;
  const auto bytes = ReadWholeFile((kSuite / (GetParam() + ".png")).string());
  if (message.empty()) {
    DecodePNG(bytes, picture);
    EXPECT_EQ(picture.Width(), 32);
  } else {
    try {
      DecodePNG(bytes, picture);
      ADD_FAILURE() << "decoded";
    } catch (const EPNGReadError& e) {
      EXPECT_EQ(e.what(), message);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(PngSuite, PngSuiteCorrupted, ::testing::ValuesIn(SuiteFiles(true)),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace pxv
