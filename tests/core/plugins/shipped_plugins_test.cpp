// The shipped decoder plug-ins through the real host: files made by other
// tools (ImageMagick, cwebp, Pillow, zlib) decode to the pixels an independent
// reader sees, damaged and truncated files are refused, and hostile sizes are
// refused by the picture budget before anything is allocated.
#include "plugins/xyz/xyz_decoder.h"
#include "tests/core/plugins/shipped_plugins.h"

namespace pxv {
namespace {

// ImageMagick reads a document's merged picture and then its layers.
constexpr const char* kMagickMergedRGB = "/usr/bin/convert '{}[0]' -alpha off -depth 8 rgb:{}.rgb";
constexpr const char* kOrientedRGB = "/usr/bin/convert {} -auto-orient -alpha off -depth 8 rgb:{}.rgb";
#define kHalfAlpha "-alpha set -channel A -evaluate set 50% +channel"
// DDS files that no tool here writes (DX10 headers, BC7, luminance masks).
#define kMakeDDS "/usr/bin/python3 " PIXVANE_PLUGIN_TESTS "/make_dds.py"
constexpr const char* kDwebpRGB = "dwebp -quiet {} -ppm -o {}.ppm && /usr/bin/convert {}.ppm -depth 8 rgb:{}.rgb";
// netpbm's own reading, its maxval scaled to 255, then the plain 8-bit pixels.
constexpr const char* kNetpbmRGB =
    "pamdepth 255 {} | pamtopnm | ppmtoppm | /usr/bin/convert ppm:- -depth 8 rgb:{}.rgb";
constexpr const char* kPcxtoppmRGB = "pcxtoppm {} | /usr/bin/convert ppm:- -depth 8 rgb:{}.rgb";
#define PIXVANE_PILLOW_SAVE(convert, options) \
  "/usr/bin/python3 -c \"from PIL import Image; Image.open('src.png')" convert ".save('{}'" options ")\""
#define PIXVANE_BMP_ICON(type, options) \
  "/usr/bin/convert src.png " options " -compress none bmp3:{}.bmp && " PIXVANE_PLUGIN_TESTS "/bmp_icon.py " type " {} {}.bmp"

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
    // Pillow decodes DDS with its own block decoders; ImageMagick 6 and nvcompress write the blocks.
    {"bc4.dds", "nvcompress -bc4 -nomips src.png {} >/dev/null", kPillowRGB, 0, false},
    {"bc5.dds", "nvcompress -bc5 -nomips src.png {} >/dev/null", kPillowRGB, 0, false},
    {"dx10-bc5.dds", "nvcompress -bc5 -nomips src.png b.dds >/dev/null && " kMakeDDS " rewrap b.dds {} 83", kPillowRGB, 0,
     false},
    {"dx10-bc1.dds",
     "/usr/bin/convert src.png -define dds:compression=dxt1 -define dds:mipmaps=0 d.dds && " kMakeDDS " rewrap d.dds {} 71",
     "/usr/bin/convert d.dds -alpha off -depth 8 rgb:{}.rgb", 0, false},
    {"dx10-rgba8.dds", kMakeDDS " rgba src.png {} 28", kPillowRGB, 0, false},
    {"dx10-bgra8.dds", kMakeDDS " rgba src.png {} 87", "/usr/bin/convert src.png -alpha off -depth 8 rgb:{}.rgb", 0, false},
    // Random blocks of every mode, the reserved one included.
    {"bc7.dds", kMakeDDS " bc7 {}", kPillowRGB, 0, false},
    {"luminance-no-mask.dds", kMakeDDS " luminance src.png {} 0", kPillowRGB, 0, false},
    {"luminance-mask-outside.dds", kMakeDDS " luminance src.png {} 0xFF00", kPillowRGB, 0, false},
    {"plain.tif", "/usr/bin/convert src.png -compress none {}", kMagickRGB, 0, false},
    {"lzw.tif", "/usr/bin/convert src.png -compress lzw {}", kMagickRGB, 0, false},
    // The last strip holds 7 of 16 rows.
    {"short-last-strip.tif", "/usr/bin/convert src.png -compress none -define tiff:rows-per-strip=16 {}", kMagickRGB, 0,
     false},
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
    {"cmyk16.tif", "/usr/bin/convert src.png -colorspace cmyk -depth 16 {}", kMagickRGB, 1, false},
    // Odd depths are scaled to 8 bits with rounding.
    {"rgb12.tif", "/usr/bin/convert src.png -depth 12 {}", kMagickRGB, 1, false},
    {"rgb6.tif", "/usr/bin/convert src.png -depth 6 {}", kMagickRGB, 1, false},
    {"grey4.tif", "/usr/bin/convert src.png -type Grayscale -depth 4 {}", kMagickRGB, 0, false},
    {"grey10-tiles.tif", "/usr/bin/convert src.png -type Grayscale -depth 10 -define tiff:tile-geometry=16x16 {}",
     kMagickRGB, 1, false},
    // Every orientation gives the upright picture; 5 to 8 swap width and height.
    {"top-right.tif", "/usr/bin/convert src.png -orient TopRight {}", kOrientedRGB, 0, false},
    {"bottom-right.tif", "/usr/bin/convert src.png -orient BottomRight {}", kOrientedRGB, 0, false},
    {"bottom-left.tif", "/usr/bin/convert src.png -orient BottomLeft {}", kOrientedRGB, 0, false},
    {"left-top.tif", "/usr/bin/convert src.png -orient LeftTop {}", kOrientedRGB, 0, false},
    {"right-top.tif", "/usr/bin/convert src.png -orient RightTop -compress lzw {}", kOrientedRGB, 0, false},
    {"right-bottom.tif", "/usr/bin/convert src.png -orient RightBottom -define tiff:tile-geometry=16x16 {}",
     kOrientedRGB, 0, false},
    // ImageMagick rounds the 16-bit colour map; the reader takes its high byte.
    {"left-bottom.tif", "/usr/bin/convert src.png -orient LeftBottom -type Palette {}", kOrientedRGB, 1, true},
    // Transparency: the stored colour whatever the layout; associated alpha divided out.
    {"alpha-planar.tif", "/usr/bin/convert src.png " kHalfAlpha " -interlace plane {}", kMagickRGB, 0, false},
    {"alpha-tiles.tif", "/usr/bin/convert src.png " kHalfAlpha " -define tiff:tile-geometry=16x16 {}", kMagickRGB, 0,
     false},
    {"alpha-associated.tif", "/usr/bin/convert src.png " kHalfAlpha " -define tiff:alpha=associated {}", kPillowRGB, 1,
     false},
    {"alpha-associated-planar.tif",
     "/usr/bin/convert src.png " kHalfAlpha " -define tiff:alpha=associated -interlace plane {}", kPillowRGB, 1, false},
    // CIELab under the file's white point (D65 here); ImageMagick's own decode is up to 11 levels off the source.
    {"lab.tif", "/usr/bin/convert src.png -colorspace Lab {}",
     "/usr/bin/python3 " PIXVANE_PLUGIN_TESTS "/lab_reference.py {} {}.rgb", 1, false},
    // 16-bit Lab keeps the source picture: the round trip is within 2 levels.
    {"lab16.tif", "/usr/bin/convert src.png -colorspace Lab -depth 16 {}",
     "/usr/bin/convert src.png -alpha off -depth 8 rgb:{}.rgb", 2, false},
    {"lossy.webp", "cwebp -quiet -q 80 src.png -o {}", kDwebpRGB, 0, false},
    {"lossless.webp", "cwebp -quiet -lossless src.png -o {}", kDwebpRGB, 0, false},
    // An animation gives its first frame as shown on the canvas; Pillow decodes animations, dwebp does not.
    {"animation.webp", "/usr/bin/convert src.png -negate n.png && img2webp -lossless src.png n.png -o {} >/dev/null",
     kPillowRGB, 0, false},
    {"animation-offset.webp",
     "/usr/bin/convert src.png -resize 20x10! s.png && cwebp -quiet -lossless s.png -o s.webp && cwebp -quiet -q 70 "
     "src.png -o f.webp && webpmux -frame s.webp +100+6+4 -frame f.webp +100 -o {} >/dev/null",
     kPillowRGB, 0, false},
    {"alpha.webp",
     "/usr/bin/convert src.png -alpha set -channel A -evaluate set 50% +channel a.png && cwebp -quiet -lossless "
     "-exact a.png -o {}",
     kDwebpRGB, 0, false},
    {"plain.pbm", "/usr/bin/convert src.png -monochrome -compress none {}", kNetpbmRGB, 0, true},
    {"raw.pbm", "/usr/bin/convert src.png -monochrome {}", kNetpbmRGB, 0, true},
    {"plain.pgm", "/usr/bin/convert src.png -type Grayscale -compress none {}", kNetpbmRGB, 0, true},
    {"raw.pgm", "/usr/bin/convert src.png -type Grayscale {}", kNetpbmRGB, 0, true},
    {"grey16.pgm", "/usr/bin/convert src.png -type Grayscale -depth 16 {}", kNetpbmRGB, 0, true},
    {"maxval7.pgm", "pngtopam src.png | ppmtopgm | pamdepth 7 > {}", kNetpbmRGB, 0, true},
    {"plain.ppm", "/usr/bin/convert src.png -compress none {}", kNetpbmRGB, 0, false},
    {"raw.ppm", "/usr/bin/convert src.png {}", kNetpbmRGB, 0, false},
    {"rgb16.ppm", "/usr/bin/convert src.png -depth 16 {}", kNetpbmRGB, 0, false},
    {"plain16.ppm", "/usr/bin/convert src.png -depth 16 ppm:- | pnmtoplainpnm > {}", kNetpbmRGB, 0, false},
    {"maxval1000.ppm", "pngtopam src.png | pamdepth 1000 > {}", kNetpbmRGB, 0, false},
    {"rgba.pam", "/usr/bin/convert src.png -alpha set -channel A -evaluate set 50% +channel {}", kNetpbmRGB, 0, false},
    {"grey.pam", "pngtopam src.png | ppmtopgm | pamtopam > {}", kNetpbmRGB, 0, true},
    {"bilevel.pam", "pngtopam src.png | ppmtopgm | pamthreshold > {}", kNetpbmRGB, 0, true},
    {"true.pcx", "/usr/bin/convert src.png -type TrueColor {}", kPillowRGB, 0, false},
    {"palette.pcx", "/usr/bin/convert src.png -type Palette {}", kPillowRGB, 0, true},
    {"mono.pcx", PIXVANE_PILLOW_SAVE(".convert('1')", ""), kPillowRGB, 0, true},
    {"grey.pcx", PIXVANE_PILLOW_SAVE(".convert('L')", ""), kPillowRGB, 0, true},
    {"planes4.pcx", "pngtopam src.png | pnmquant 16 | ppmtopcx -planes 4 > {}", kPillowRGB, 0, true},
    {"packed4.pcx", "pngtopam src.png | pnmquant 16 | ppmtopcx -packed > {}", kPcxtoppmRGB, 0, true},
    {"packed2.pcx", "pngtopam src.png | pnmquant 4 | ppmtopcx -packed > {}", kPcxtoppmRGB, 0, true},
    {"rgb.psd", "/usr/bin/convert src.png {}", kPillowRGB, 0, false},
    {"raw.psd", "/usr/bin/convert src.png -compress none {}", kPillowRGB, 0, false},
    {"rgba.psd", "/usr/bin/convert src.png -alpha set -channel A -evaluate set 50% +channel {}", kPillowRGB, 0, false},
    {"grey.psd", "/usr/bin/convert src.png -type Grayscale {}", kPillowRGB, 0, true},
    {"indexed.psd", "/usr/bin/convert src.png -type Palette {}", kPillowRGB, 0, true},
    {"cmyk.psd", "/usr/bin/convert src.png -colorspace cmyk {}", kPillowRGB, 0, false},
    // Pillow reads no 16-bit PSD.
    {"rgb16.psd", "/usr/bin/convert src.png -depth 16 {}", kMagickMergedRGB, 0, false},
    // ImageMagick's grey of 16-bit samples drops the half that rounding keeps.
    {"grey16.psd", "/usr/bin/convert src.png -type Grayscale -depth 16 {}", kMagickMergedRGB, 1, true},
    {"bgra.ico", "/usr/bin/convert src.png {}", kPillowRGB, 0, false},
    {"png.ico", PIXVANE_PILLOW_SAVE("", ", sizes=[(16, 16), (32, 32)]"), kPillowRGB, 0, false},
    {"png256.ico", "/usr/bin/convert src.png -resize 256x256! -define icon:auto-resize=256,48,16 {}", kPillowRGB, 0,
     false},
    {"bits1.ico", PIXVANE_BMP_ICON("1", "-monochrome"), kPillowRGB, 0, true},
    {"bits4.ico", PIXVANE_BMP_ICON("1", "-colors 16 -type Palette"), kPillowRGB, 0, true},
    {"bits8.ico", PIXVANE_BMP_ICON("1", "-type Palette"), kPillowRGB, 0, true},
    {"bits24.ico", PIXVANE_BMP_ICON("1", "-type TrueColor"), kPillowRGB, 0, false},
    {"bits8.cur", PIXVANE_BMP_ICON("2", "-type Palette"), kPillowRGB, 0, true},
    // The largest picture, here the second and of fewer bits, is the one read.
    {"largest.ico",
     "/usr/bin/convert src.png -resize 8x5! -type TrueColor bmp3:small.bmp && /usr/bin/convert src.png -type Palette "
     "-compress none bmp3:large.bmp && " PIXVANE_PLUGIN_TESTS "/bmp_icon.py 1 {} small.bmp large.bmp",
     kPillowRGB, 0, true},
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
  // The own readers, libwebp and the block formats refuse half a file;
  // libtiff may give the strips it has.
  if (!std::string(v.Name).ends_with(".tif")) {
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

// Larger than the first piece of the output buffer, so it grows as the stream
// delivers; a header declaring more than its stream can hold is refused first.
TEST_F(ShippedPlugIns, XYZBufferGrowsWithItsData) {
  std::string plain(768, '\0');
  for (int i = 0; i < 400 * 300; ++i) plain += char(i % 251);
  const std::string packed = Deflated(plain);
  WriteBytes(Path("big.xyz"), XYZFile(400, 300, packed));
  TBitmap picture;
  ASSERT_TRUE(Load("big.xyz", picture));
  EXPECT_EQ(picture.Width(), 400);
  EXPECT_EQ(picture.ScanLine(299)[399], std::uint8_t((299 * 400 + 399) % 251));
  const std::string declaringMore = XYZFile(0xFFFF, 0x7FFF, packed);
  try {
    spi::DecodeXYZ({reinterpret_cast<const std::uint8_t*>(declaringMore.data()), declaringMore.size()});
    ADD_FAILURE() << "not refused";
  } catch (const EInvalidGraphic& refused) {
    EXPECT_STREQ(refused.what(), "File too short for a 65535 x 32767 picture");
  }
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
  // Large pictures over far fewer bytes than their coding needs.
  const std::string runs(64, char(0xFF));
  const std::string pgm = "P5\n30000 20000\n255\n" + runs;
  std::string pcx(128, '\0');
  pcx[0] = 0x0A, pcx[1] = 5, pcx[2] = 1, pcx[3] = 8, pcx[65] = 1;
  pcx[8] = pcx[10] = char(0xFF), pcx[9] = pcx[11] = 0x7F, pcx[67] = char(0x80);  // 32768 x 32768
  std::string psd = std::string("8BPS\0\1", 6) + std::string(6, '\0') + std::string("\0\3\0\0\x75\x30\0\0\x75\x30\0\x08\0\3", 14) +
                    std::string(12, '\0') + std::string("\0\1", 2);  // 30000 x 30000, run-length
  std::string ico = std::string("\0\0\1\0\1\0\0\0\0\0\1\0\x20\0\x68\0\0\0\x16\0\0\0", 22);
  ico += std::string("\x28\0\0\0\x30\x75\0\0\x60\xEA\0\0\1\0\x20\0", 16) + std::string(24, '\0');  // 30000 x 30000
  for (const auto& [name, bytes] :
       {std::pair{"huge.tga", tga}, {"huge.dds", dds}, {"huge.xyz", xyz}, {"huge.pgm", pgm}, {"huge.pcx", pcx + runs},
        {"huge.psd", psd + runs}, {"huge.ico", ico + runs}}) {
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
  for (const char* mask : {"*.DDS", "*.GIF", "*.HEIC", "*.ICO;*.CUR", "*.JP2", "*.JXL", "*.MAG", "*.PBM;", "*.PCX",
                           "*.PSD", "*.TGA", "*.TIF", "*.WEBP", "*.XYZ"})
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
