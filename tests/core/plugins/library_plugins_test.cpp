// The plug-ins over Debian's picture libraries (giflib, libheif, libjxl,
// openjpeg) through the real host: files made by the formats' own encoders
// decode to the pixels of an independent decoder (Pillow, or the library's
// own command-line decoder), and sizes a file cannot hold or the budget
// cannot give are refused before the library is asked to decode.
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/exceptions.h"
#include "platform/picture_budget.h"
#include "plugins/gif/gif_decoder.h"
#include "plugins/heif/heif_decoder.h"
#include "plugins/jp2/jp2_decoder.h"
#include "plugins/jxl/jxl_decoder.h"
#include "tests/core/plugins/shipped_plugins.h"

namespace pxv {
namespace {

// Pillow's first frame, with transparent pixels shown as the screen's
// background colour, as the plug-in shows them.
constexpr const char* kPillowGIF =
    "/usr/bin/python3 -c \"from PIL import Image; im=Image.open('{}'); t=im.info.get('transparency',-1); "
    "b=im.info.get('background',0); p=im.getpalette(); "
    "open('{}.rgb','wb').write(bytes(c for i in im.tobytes() for c in p[3*(b if i==t else i):3*(b if i==t else i)+3]))\"";
constexpr const char* kHeifConvertRGB = "heif-convert {} {}.png >/dev/null && /usr/bin/convert {}.png -alpha off -depth 8 rgb:{}.rgb";
constexpr const char* kAvifdecRGB = "avifdec --depth 8 {} {}.png >/dev/null && /usr/bin/convert {}.png -alpha off -depth 8 rgb:{}.rgb";
constexpr const char* kDjxlRGB = "djxl {} {}.png >/dev/null 2>&1 && /usr/bin/convert {}.png -alpha off -depth 8 rgb:{}.rgb";
constexpr const char* kOpjRGB =
    "opj_decompress -quiet -i {} -o {}.png >/dev/null && /usr/bin/convert {}.png -alpha off -depth 8 rgb:{}.rgb";

#define PIXVANE_HALF_ALPHA "/usr/bin/convert src.png -alpha set -channel A -evaluate set 50% +channel a.png && "
#define PIXVANE_GREY "/usr/bin/convert src.png -colorspace gray -depth 8 g.png && "
#define PIXVANE_DEEP "/usr/bin/convert src.png -depth 16 d.png && "

const TVariant kLibraryVariants[] = {
    {"plain.gif", "/usr/bin/convert src.png {}", kPillowGIF, 0, true},
    {"interlaced.gif", "/usr/bin/convert src.png -interlace GIF {}", kPillowGIF, 0, true},
    {"four-colours.gif", "/usr/bin/convert src.png -colors 4 {}", kPillowGIF, 0, true},
    {"animated.gif", "/usr/bin/convert src.png \\( src.png -negate \\) -loop 0 {}", kPillowGIF, 0, true},
    {"transparent.gif", "/usr/bin/convert src.png -alpha set -channel A -fx 'i<10?0:1' +channel {}", kPillowGIF, 0,
     true},
    {"background.gif",
     "/usr/bin/python3 -c \"from PIL import Image; Image.open('src.png').quantize(64).save('{}', transparency=3, "
     "background=7)\"",
     kPillowGIF, 0, true},
    {"lossy.heic", "heif-enc -q 60 src.png -o {}", kHeifConvertRGB, 0, false},
    {"lossless.heic", "heif-enc -L src.png -o {}", kHeifConvertRGB, 0, false},
    {"alpha.heic", PIXVANE_HALF_ALPHA "heif-enc -q 90 a.png -o {}", kHeifConvertRGB, 0, false},
    // Only the general brand as the file's main brand.
    {"general-brand.heic", "heif-enc -q 60 src.png -o {} && printf mif1 | dd of={} bs=1 seek=8 conv=notrunc",
     kHeifConvertRGB, 0, false},
    {"lossless.avif", "avifenc -l src.png {} >/dev/null", kAvifdecRGB, 0, false},
    {"lossy.avif", "avifenc src.png {} >/dev/null", kAvifdecRGB, 1, false},
    {"ten-bit.avif", "avifenc -d 10 src.png {} >/dev/null", kAvifdecRGB, 1, false},
    // libheif's 4:2:0 colour comes back up by nearest neighbour where avifdec interpolates (up to 8 levels apart).
    {"by-libheif.avif", "heif-enc -A -q 70 src.png -o {}", kHeifConvertRGB, 0, false},
    {"lossless.jxl", "cjxl -d 0 src.png {} 2>/dev/null", kDjxlRGB, 0, false},
    {"lossy.jxl", "cjxl -d 1 src.png {} 2>/dev/null", kDjxlRGB, 1, false},
    {"alpha.jxl", PIXVANE_HALF_ALPHA "cjxl -d 0 a.png {} 2>/dev/null", kDjxlRGB, 0, false},
    {"grey.jxl", PIXVANE_GREY "cjxl -d 0 g.png {} 2>/dev/null", kDjxlRGB, 0, false},
    {"deep.jxl", PIXVANE_DEEP "cjxl -d 0 d.png {} 2>/dev/null", kDjxlRGB, 1, false},
    {"animated.jxl",
     "/usr/bin/convert src.png \\( src.png -negate \\) -loop 0 anim.gif && cjxl -d 0 anim.gif {} 2>/dev/null",
     kDjxlRGB, 0, false},
    {"lossless.jp2", "opj_compress -i src.png -o {} -n 3 >/dev/null", kPillowRGB, 0, false},
    {"lossless.j2k", "opj_compress -i src.png -o {} -n 3 >/dev/null", kPillowRGB, 0, false},
    {"lossy.jp2", "opj_compress -i src.png -o {} -n 3 -r 20 >/dev/null", kPillowRGB, 0, false},
    {"tiles.jp2", "opj_compress -i src.png -o {} -n 2 -t 16,16 >/dev/null", kPillowRGB, 0, false},
    {"alpha.jp2", PIXVANE_HALF_ALPHA "opj_compress -i a.png -o {} -n 3 >/dev/null", kPillowRGB, 0, false},
    {"grey.jp2", PIXVANE_GREY "opj_compress -i g.png -o {} -n 3 >/dev/null", kPillowRGB, 0, true},
    {"deep.jp2", PIXVANE_DEEP "opj_compress -i d.png -o {} -n 3 >/dev/null", kOpjRGB, 1, false},
};

INSTANTIATE_TEST_SUITE_P(LibraryFiles, EveryVariant, testing::ValuesIn(kLibraryVariants), VariantName);

class LibraryPlugIns : public ShippedPlugIns {
 protected:
  void TearDown() override { SetPictureBudgetBytesForTesting(0); }

  // Makes the file of that name of the table.
  static void Make(const std::string& name) {
    for (const TVariant& v : kLibraryVariants)
      if (name == v.Name) {
        ASSERT_EQ(Shell(In(Fill(v.Make, v.Name))), 0) << v.Make;
        return;
      }
    FAIL() << name;
  }
};

std::span<const std::uint8_t> Span(const std::string& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

std::string GIFFile(std::uint16_t screenWidth, std::uint16_t screenHeight, std::uint16_t left, std::uint16_t top,
                    std::uint16_t width, std::uint16_t height, const std::string& pixelData) {
  const auto u16 = [](std::uint16_t v) { return std::string{char(v & 0xFF), char(v >> 8)}; };
  std::string file = "GIF89a" + u16(screenWidth) + u16(screenHeight);
  file += {char(0x81), 2, 0};  // a global map of 4 colours, background index 2
  file += std::string("\xFF\x00\x00" "\x00\xFF\x00" "\x00\x00\xFF" "\xFF\xFF\xFF", 12);
  file += std::string("\x21\xF9\x04\x01\x00\x00\x01\x00", 8);  // transparent index 1
  file += "," + u16(left) + u16(top) + u16(width) + u16(height) + std::string(1, '\0');
  return file + pixelData + ";";
}

TEST_F(LibraryPlugIns, GIFTransparencyAndTheScreenAroundTheFrameShowTheBackground) {
  // LZW with 2-bit pixels: clear, 0, 1, end in 3-bit codes, one sub-block.
  const std::string lzw("\x02\x02\x44\x0A\x00", 5);
  WriteBytes(Path("offset.gif"), GIFFile(4, 3, 1, 1, 2, 1, lzw));
  TBitmap picture;
  ASSERT_TRUE(Load("offset.gif", picture));
  ASSERT_EQ(picture.PixelFormat(), TPixelFormat::pf8bit);
  ASSERT_EQ(picture.Width(), 4);
  ASSERT_EQ(picture.Height(), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(picture.GetPixel(x, y), x == 1 && y == 1 ? RGB(255, 0, 0) : RGB(0, 0, 255)) << x << "," << y;

  // The same frame cut off after its first code, and a screen of 65535 x
  // 65535 pixels that a file of a few bytes cannot fill.
  EXPECT_THROW(spi::DecodeGIF(Span(GIFFile(4, 3, 1, 1, 2, 1, std::string("\x02\x01\x44\x00", 4)))), spi::EBrokenData);
  EXPECT_THROW(spi::DecodeGIF(Span(GIFFile(0xFFFF, 0xFFFF, 0, 0, 0xFFFF, 0xFFFF, lzw))), EInvalidGraphic);
}

// A bare JPEG 2000 codestream of its SIZ marker segment alone.
std::string Codestream(std::uint32_t width, std::uint32_t height, std::uint32_t tileWidth, std::uint32_t tileHeight,
                       std::uint16_t components) {
  const auto u32 = [](std::uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
  std::string file("\xFF\x4F\xFF\x51", 4);
  const std::uint16_t length = std::uint16_t(38 + 3 * components);
  file += {char(length >> 8), char(length & 0xFF), 0, 0};
  file += u32(width) + u32(height) + u32(0) + u32(0) + u32(tileWidth) + u32(tileHeight) + u32(0) + u32(0);
  file += {char(components >> 8), char(components & 0xFF)};
  for (int i = 0; i < components; ++i) file += {7, 1, 1};
  return file;
}

TEST_F(LibraryPlugIns, DeclaredSizesAreRefusedBeforeTheLibraryReadsThem) {
  SetPictureBudgetBytesForTesting(std::uint64_t(1) << 30);
  // One tile per pixel: more tiles than the bytes could hold.
  EXPECT_THROW(spi::DecodeJPEG2000(Span(Codestream(60000, 60000, 1, 1, 3))), EInvalidGraphic);
  // One tile, but more samples than the budget gives.
  EXPECT_THROW(spi::DecodeJPEG2000(Span(Codestream(16000, 16000, 16000, 16000, 3))), EOutOfMemory);
  // 10000 tiles of 1000 components: 80 MB of samples, but openjpeg's coding
  // parameters per tile and component would take gigabytes.
  const std::string manyTiles = Codestream(100, 100, 1, 1, 1000) + std::string(10000 * 14, '\0');
  EXPECT_THROW(spi::DecodeJPEG2000(Span(manyTiles)), EOutOfMemory);
  EXPECT_THROW(spi::DecodeJPEG2000(Span(Codestream(0, 16, 1, 16, 3))), spi::EBrokenData);
}

TEST_F(LibraryPlugIns, TheLibrariesWorkingMemoryIsCountedBeforeDecoding) {
  // Each 37 x 23 picture itself (2576 bytes at 24 bits) would fit in 4 KiB;
  // what the library holds while decoding it does not.
  for (const char* name : {"lossless.avif", "lossless.jxl", "lossless.jp2"}) Make(name);
  SetPictureBudgetBytesForTesting(4096);
  EXPECT_THROW(spi::DecodeHEIF(Span(ReadBytes(Path("lossless.avif")))), EOutOfMemory);
  EXPECT_THROW(spi::DecodeJXL(Span(ReadBytes(Path("lossless.jxl")))), EOutOfMemory);
  EXPECT_THROW(spi::DecodeJPEG2000(Span(ReadBytes(Path("lossless.jp2")))), EOutOfMemory);
  SetPictureBudgetBytesForTesting(0);
  EXPECT_NO_THROW(spi::DecodeJXL(Span(ReadBytes(Path("lossless.jxl")))));
}

TEST_F(LibraryPlugIns, DamagedFilesAreRefusedWithTheConvertersMessage) {
  const std::string convert = std::string(PIXVANE_BINARY_DIR) + "/tools/convert/pixvane-convert";
  std::vector<std::string> names;
  for (const char* name : {"plain.gif", "lossy.heic", "lossless.avif", "lossless.jxl", "lossless.jp2"}) {
    Make(name);
    // The header kept, the rest of the file overwritten.
    std::string file = ReadBytes(Path(name));
    for (std::size_t i = 40; i < file.size(); ++i) file[i] = char(0xFF);
    WriteBytes(Path(std::string("damaged-") + name), file);
    names.push_back(std::string("damaged-") + name);
  }
  std::string command = convert + " -q -j 1 --plugins " + PIXVANE_BINARY_DIR + " --to png";
  for (const std::string& name : names) command += " " + name;
  const int status = std::system(In(command + " 2> refused.txt").c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  const std::string refused = ReadBytes(Path("refused.txt"));
  for (const std::string& name : names) {
    EXPECT_NE(refused.find(name + ": "), std::string::npos) << refused;
    EXPECT_FALSE(fs::exists(Path(name.substr(0, name.rfind('.')) + ".PNG"))) << name;
  }
}

}  // namespace
}  // namespace pxv
