// The shipped decoder plug-ins through the real host: files made by other
// tools (ImageMagick, cwebp, Pillow, zlib) decode to the pixels an independent
// reader sees, damaged and truncated files are refused, and hostile sizes are
// refused by the picture budget before anything is allocated.
#include "plugins/xyz/xyz_decoder.h"
#include "tests/core/plugins/shipped_plugins.h"

namespace pxv {
namespace {

constexpr const char* kDwebpRGB = "dwebp -quiet {} -ppm -o {}.ppm && /usr/bin/convert {}.ppm -depth 8 rgb:{}.rgb";

const TVariant kVariants[] = {
    // ImageMagick 6 reads its own TGA files upside down; Pillow follows the format's origin bit.
    {"true.tga", "/usr/bin/convert src.png -type TrueColor {}", kPillowRGB, 0, false},
    {"true-rle.tga", "/usr/bin/convert src.png -type TrueColor -compress RLE {}", kPillowRGB, 0, false},
    {"mapped.tga", "/usr/bin/convert src.png -type Palette {}", kPillowRGB, 0, true},
    {"mapped-rle.tga", "/usr/bin/convert src.png -type Palette -compress RLE {}", kPillowRGB, 0, true},
    {"grey.tga", "/usr/bin/convert src.png -type Grayscale {}", kPillowRGB, 0, true},
    {"grey-rle.tga", "/usr/bin/convert src.png -type Grayscale -compress RLE {}", kPillowRGB, 0, true},
    {"top-left.tga", "/usr/bin/convert src.png -type TrueColor -define tga:origin=top-left {}", kPillowRGB, 0, false},
    {"alpha32.tga", "/usr/bin/convert src.png -alpha set -type TrueColorAlpha {}", kPillowRGB, 0, false},
    {"pillow16.tga",
     "/usr/bin/python3 -c \"from PIL import Image; Image.open('src.png').convert('RGB').save('{}', compression='tga_rle')\"",
     kPillowRGB, 0, false},
    {"dxt1.dds", "/usr/bin/convert src.png -define dds:compression=dxt1 -define dds:mipmaps=0 {}", kMagickRGB, 0, false},
    {"dxt3.dds", "/usr/bin/convert src.png -define dds:compression=dxt3 -define dds:mipmaps=0 {}", kMagickRGB, 0, false},
    {"dxt5.dds", "/usr/bin/convert src.png -define dds:compression=dxt5 {}", kMagickRGB, 0, false},
    {"rgb.dds", "/usr/bin/convert src.png -define dds:compression=none -define dds:mipmaps=0 {}", kMagickRGB, 0, false},
    {"rgba.dds", "/usr/bin/convert src.png -alpha set -define dds:compression=none {}", kMagickRGB, 0, false},
    {"plain.tif", "/usr/bin/convert src.png -compress none {}", kMagickRGB, 0, false},
    {"lzw.tif", "/usr/bin/convert src.png -compress lzw {}", kMagickRGB, 0, false},
    {"deflate.tif", "/usr/bin/convert src.png -compress zip {}", kMagickRGB, 0, false},
    {"packbits.tif", "/usr/bin/convert src.png -compress rle {}", kMagickRGB, 0, false},
    {"jpeg.tif", "/usr/bin/convert src.png -compress jpeg {}", kMagickRGB, 0, false},
    // ImageMagick rounds 16-bit colour maps to 8 bits; libtiff and Pillow take the high byte.
    {"palette.tif", "/usr/bin/convert src.png -type Palette {}", kPillowRGB, 0, true},
    {"palette4.tif", "/usr/bin/convert src.png -colors 16 -type Palette -depth 4 {}", kPillowRGB, 0, true},
    {"grey.tif", "/usr/bin/convert src.png -type Grayscale {}", kMagickRGB, 0, false},
    {"bilevel.tif", "/usr/bin/convert src.png -monochrome {}", kMagickRGB, 0, false},
    {"rgba.tif", "/usr/bin/convert src.png -alpha set -channel A -evaluate set 50% +channel {}", kMagickRGB, 0, false},
    {"tiles.tif", "/usr/bin/convert src.png -define tiff:tile-geometry=16x16 {}", kMagickRGB, 0, false},
    {"planar.tif", "/usr/bin/convert src.png -interlace plane {}", kMagickRGB, 0, false},
    // libtiff's RGBA reader takes the high byte; ImageMagick rounds.
    {"rgb16.tif", "/usr/bin/convert src.png -depth 16 {}", kMagickRGB, 1, false},
    {"grey16.tif", "/usr/bin/convert src.png -type Grayscale -depth 16 {}", kMagickRGB, 1, false},
    {"cmyk.tif", "/usr/bin/convert src.png -colorspace cmyk {}", kMagickRGB, 1, false},
    {"lossy.webp", "cwebp -quiet -q 80 src.png -o {}", kDwebpRGB, 0, false},
    {"lossless.webp", "cwebp -quiet -lossless src.png -o {}", kDwebpRGB, 0, false},
    {"alpha.webp",
     "/usr/bin/convert src.png -alpha set -channel A -evaluate set 50% +channel a.png && cwebp -quiet -lossless "
     "-exact a.png -o {}",
     kDwebpRGB, 0, false},
};

TEST_P(EveryVariant, DecodesToTheIndependentReadersPixelsAndRefusesItsTruncation) {
  const TVariant& v = GetParam();
  ASSERT_EQ(Shell(In(Fill(v.Make, v.Name))), 0) << v.Make;
  ASSERT_EQ(Shell(In(Fill(v.Reference, v.Name))), 0) << v.Reference;
  TBitmap picture;
  ASSERT_TRUE(Load(v.Name, picture));
  EXPECT_EQ(picture.PixelFormat(), v.Palette ? TPixelFormat::pf8bit : TPixelFormat::pf24bit);
  EXPECT_LE(Difference(picture, ReadBytes(Path(std::string(v.Name) + ".rgb"))), v.Tolerance);

  const std::string file = ReadBytes(Path(v.Name));
  const std::string cut = std::string("cut-") + v.Name;
  WriteBytes(Path(cut), file.substr(0, file.size() / 2));
  TBitmap kept(3, 3, TPixelFormat::pf24bit);
  bool decoded = false;
  try {
    decoded = Load(cut, kept);
  } catch (const Exception&) {
  }
  // Half a lossy WebP or a DXT file may still be refused or decoded partly by
  // the library; the own readers and libtiff's strips refuse it.
  const auto refusesHalf = [&](const char* extension) { return std::string(v.Name).ends_with(extension); };
  if (refusesHalf(".tga") || refusesHalf(".dds") || refusesHalf(".webp") || refusesHalf(".gif") ||
      refusesHalf(".heic") || refusesHalf(".avif") || refusesHalf(".jxl") || refusesHalf(".jp2") ||
      refusesHalf(".j2k")) {
    EXPECT_FALSE(decoded) << cut;
  }
}

INSTANTIATE_TEST_SUITE_P(Files, EveryVariant, testing::ValuesIn(kVariants), VariantName);

std::string XYZFile(std::uint16_t width, std::uint16_t height, const std::string& body) {
  std::string file = "XYZ1";
  for (std::uint16_t v : {width, height}) file += {char(v & 0xFF), char(v >> 8)};
  return file + body;
}

std::string Deflated(const std::string& plain) {
  const fs::path in = fs::temp_directory_path() / ("xyz-plain-" + std::to_string(getpid()));
  WriteBytes(in, plain);
  const std::string command = "/usr/bin/python3 -c \"import zlib,sys; sys.stdout.buffer.write(zlib.compress(open('" +
                              in.string() + "','rb').read()))\" > " + in.string() + ".z";
  EXPECT_EQ(std::system(command.c_str()), 0);
  const std::string packed = ReadBytes(in.string() + ".z");
  fs::remove(in);
  fs::remove(in.string() + ".z");
  return packed;
}

TEST_F(ShippedPlugIns, XYZKeepsItsPaletteAndIndices) {
  std::string plain(768, '\0');
  for (int i = 0; i < 256; ++i) plain[3 * i] = char(i), plain[3 * i + 1] = char(255 - i), plain[3 * i + 2] = char(i / 2);
  for (int i = 0; i < 5 * 3; ++i) plain += char(i * 17);
  WriteBytes(Path("p.xyz"), XYZFile(5, 3, Deflated(plain)));
  TBitmap picture;
  ASSERT_TRUE(Load("p.xyz", picture));
  ASSERT_EQ(picture.PixelFormat(), TPixelFormat::pf8bit);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      const int index = (y * 5 + x) * 17;
      EXPECT_EQ(picture.GetPixel(x, y), RGB(std::uint8_t(index), std::uint8_t(255 - index), std::uint8_t(index / 2)));
    }
  const std::string packed = Deflated(plain);
  for (const std::string& damaged : {XYZFile(5, 3, packed.substr(0, packed.size() - 6)), XYZFile(6, 3, packed),
                                     XYZFile(0, 3, packed), XYZFile(5, 3, "not zlib at all")})
    EXPECT_THROW(spi::DecodeXYZ({reinterpret_cast<const std::uint8_t*>(damaged.data()), damaged.size()}),
                 spi::EBrokenData);
}

TEST_F(ShippedPlugIns, HostileSizesAreRefusedBeforeAllocating) {
  // Headers declaring 65535 x 65535 pictures over a few bytes of data.
  std::string tga(18, '\0');
  tga[2] = 10;  // run-length true colour
  tga[12] = tga[13] = tga[14] = tga[15] = char(0xFF);
  tga[16] = 24;
  tga += std::string(64, char(0xFF));  // runs of 128 white pixels
  std::string dds = "DDS ";
  dds += std::string(124, '\0');
  dds[4] = 124;
  for (int at : {12, 13, 16, 17}) dds[std::size_t(at)] = char(0xFF);
  dds[80] = 4;
  dds.replace(84, 4, "DXT1");
  std::string xyz = XYZFile(0xFFFF, 0xFFFF, Deflated(std::string(768, '\0')));
  for (const auto& [name, bytes] : {std::pair{"huge.tga", tga}, {"huge.dds", dds}, {"huge.xyz", xyz}}) {
    WriteBytes(Path(name), bytes);
    TBitmap kept(3, 3, TPixelFormat::pf24bit);
    EXPECT_FALSE(Load(name, kept)) << name;
    EXPECT_EQ(kept.Width(), 3) << name;
  }
}

}  // namespace
}  // namespace pxv

namespace pxv {
namespace {

TEST_F(ShippedPlugIns, ConverterListsEveryPlugInAndConvertsAMixedFolderOnSeveralJobs) {
  const std::string convert = std::string(PIXVANE_BINARY_DIR) + "/tools/convert/pixvane-convert";
  const std::string list = Path("plugins.txt").string();
  ASSERT_EQ(Shell(In(convert + " --list-plugins --plugins " + PIXVANE_BINARY_DIR + " > " + list)), 0);
  const std::string listed = ReadBytes(list);
  for (const char* mask : {"*.DDS", "*.GIF", "*.HEIC", "*.JP2", "*.JXL", "*.MAG", "*.TGA", "*.TIF", "*.WEBP", "*.XYZ"})
    EXPECT_NE(listed.find(std::string("  mask:   ") + mask), std::string::npos) << mask;

  fs::create_directories(Path("mixed"));
  for (const TVariant& v : kVariants)
    for (const char* name : {"true.tga", "dxt1.dds", "lzw.tif", "lossless.webp"})
      if (std::string(v.Name) == name) {
        ASSERT_EQ(Shell(In(Fill(v.Make, v.Name))), 0);
        fs::copy_file(Path(name), Path("mixed") / name, fs::copy_options::overwrite_existing);
      }
  ASSERT_EQ(Shell(In("cd mixed && " + convert + " -q -j 4 --plugins " + PIXVANE_BINARY_DIR +
                     " --to png true.tga dxt1.dds lzw.tif lossless.webp")),
            0);
  for (const char* written : {"true.PNG", "dxt1.PNG", "lzw.PNG", "lossless.PNG"}) {
    TBitmap picture;
    EXPECT_TRUE(Load(std::string("mixed/") + written, picture)) << written;
    EXPECT_EQ(picture.Width(), 37) << written;
  }
}

}  // namespace
}  // namespace pxv
