#include "test_pictures.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "formats/saver.h"
#include "input/loader.h"
#include "input/plugin_host.h"

namespace pxv::test {

namespace fs = std::filesystem;

TBitmap MakePicture(TPictureKind kind) {
  switch (kind) {
    case TPictureKind::TrueColour: {
      TBitmap picture(13, 7, TPixelFormat::pf24bit);
      for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
          picture.SetPixel(x, y, RGB(std::uint8_t(x * 19), std::uint8_t(y * 36), std::uint8_t(200 - x * 7)));
      return picture;
    }
    case TPictureKind::Palette256: {
      TBitmap picture(10, 5, TPixelFormat::pf8bit);
      std::vector<TRGBQuad> palette(256);
      for (int i = 0; i < 256; ++i) palette[i] = TRGBQuad{std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i / 2), 0};
      picture.SetPalette(palette);
      for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) picture.SetIndex(x, y, std::uint32_t(x * 20 + y * 10));
      return picture;
    }
    case TPictureKind::Palette16: {
      TBitmap picture(9, 3, TPixelFormat::pf4bit);
      std::vector<TRGBQuad> palette(16);
      for (int i = 0; i < 16; ++i) palette[i] = TRGBQuad{std::uint8_t(i * 16), std::uint8_t(i * 5), std::uint8_t(255 - i * 16), 0};
      picture.SetPalette(palette);
      for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) picture.SetIndex(x, y, std::uint32_t((x + y * 3) % 16));
      return picture;
    }
    case TPictureKind::Mono: {
      TBitmap picture(17, 2, TPixelFormat::pf1bit);
      const std::vector<TRGBQuad> palette = {TRGBQuad{0, 0, 0, 0}, TRGBQuad{255, 255, 255, 0}};
      picture.SetPalette(palette);
      for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) picture.SetIndex(x, y, std::uint32_t((x + y) % 3 == 0));
      return picture;
    }
  }
  throw std::logic_error("unknown picture kind");
}

fs::path SavePicture(const TBitmap& picture, const fs::path& path, int format, int quality) {
  TSettingsValues settings;
  settings.boComB = quality;
  TSaveContext context;
  context.Settings = &settings;
  return SaveByFormat(path.string(), picture, format, context);
}

fs::path MagPlugInFolder() { return PIXVANE_MAG_PLUGIN_DIR; }

TBitmap LoadPicture(const fs::path& path) {
  TSpiPlugIn plugIns;
  plugIns.LoadPlugIns((MagPlugInFolder() / "*.SPI").string());
  TLoadContext context;
  context.PlugIns = &plugIns;
  TBitmap picture;
  if (!LoadByExtension(path.string(), picture, context))
    throw std::runtime_error("no picture decoded from " + path.string());
  return picture;
}

namespace {

// Calls visit(difference) for every colour channel of every pixel of expected.
template <typename Visit>
void ForEachChannelDifference(const TBitmap& expected, const TBitmap& actual, Visit visit) {
  for (int y = 0; y < expected.Height(); ++y)
    for (int x = 0; x < expected.Width(); ++x) {
      const TColor a = expected.GetPixel(x, y), b = actual.GetPixel(x, y);
      for (int shift = 0; shift < 24; shift += 8) visit(std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    }
}

}  // namespace

int LargestChannelDifference(const TBitmap& expected, const TBitmap& actual) {
  int largest = 0;
  ForEachChannelDifference(expected, actual, [&](int difference) { largest = std::max(largest, difference); });
  return largest;
}

double MeanChannelDifference(const TBitmap& expected, const TBitmap& actual) {
  double sum = 0;
  ForEachChannelDifference(expected, actual, [&](int difference) { sum += difference; });
  return sum / (3.0 * expected.Width() * expected.Height());
}

}  // namespace pxv::test
