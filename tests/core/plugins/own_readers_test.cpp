// The shipped plug-ins' own readers of PNM, PCX, PSD and ICO without the host:
// the smallest coding a format allows still decodes while one byte less is
// refused by the rule that a file must hold the picture it declares, and
// damaged headers and data are refused with an exception.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/exceptions.h"
#include "plugins/ico/ico_decoder.h"
#include "plugins/pcx/pcx_decoder.h"
#include "plugins/pnm/pnm_decoder.h"
#include "plugins/psd/psd_decoder.h"

namespace pxv::spi {
namespace {

using TDecode = std::function<TPictureBlocks(std::span<const std::uint8_t>)>;

TPictureBlocks Decode(const TDecode& decode, const std::string& bytes) {
  return decode({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

std::string Le16(unsigned v) { return {char(v & 0xFF), char(v >> 8 & 0xFF)}; }
std::string Le32(unsigned v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }
std::string Be16(unsigned v) { return {char(v >> 8 & 0xFF), char(v & 0xFF)}; }
std::string Be32(unsigned v) { return Be16(v >> 16) + Be16(v & 0xFFFF); }

// A PCX header of an 8-bit picture of one plane, run-length coded.
std::string PCXHeader(unsigned width, unsigned height, unsigned bytesPerLine) {
  std::string h(128, '\0');
  h[0] = 0x0A, h[1] = 5, h[2] = 1, h[3] = 8, h[65] = 1;
  h.replace(8, 4, Le16(width - 1) + Le16(height - 1));
  h.replace(66, 2, Le16(bytesPerLine));
  return h;
}

// A PSD header and empty sections up to the compression field.
std::string PSDHeader(unsigned version, unsigned channels, unsigned width, unsigned height, unsigned mode,
                      const std::string& modeData = {}) {
  return "8BPS" + Be16(version) + std::string(6, '\0') + Be16(channels) + Be32(height) + Be32(width) + Be16(8) +
         Be16(mode) + Be32(unsigned(modeData.size())) + modeData + Be32(0) + Be32(0);
}

// An icon of one entry: the directory, then the picture.
std::string Icon(const std::string& picture) {
  return Le16(0) + Le16(1) + Le16(1) + std::string(4, '\0') + Le16(1) + Le16(1) + Le32(unsigned(picture.size())) +
         Le32(22) + picture;
}
std::string BitmapHeader(unsigned width, unsigned storedHeight, unsigned bits) {
  return Le32(40) + Le32(width) + Le32(storedHeight) + Le16(1) + Le16(bits) + std::string(24, '\0');
}

struct TSmallest {
  const char* Name;
  TDecode Decode;
  std::string File;  // the picture in its fewest bytes
  std::uint32_t Width, Height;
};

TEST(OwnReaders, TheSmallestCodingDecodesAndOneByteLessIsRefused) {
  const TSmallest cases[] = {
      {"raw PBM", DecodePNM, "P4\n9 2\n" + std::string(4, '\x80'), 9, 2},
      {"plain PBM", DecodePNM, "P1\n3 2\n010101", 3, 2},
      {"raw 16-bit PGM", DecodePNM, "P5\n3 2\n65535\n" + std::string(12, '\x7F'), 3, 2},
      {"plain PPM", DecodePNM, "P3 1 2 9 1 2 3 4 5 6", 1, 2},
      {"PAM", DecodePNM, "P7\nWIDTH 2\nHEIGHT 1\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" + std::string(8, 'a'),
       2, 1},
      // Two runs of 63 bytes.
      {"run-length PCX", DecodePCX, PCXHeader(126, 1, 126) + "\xFF\x05\xFF\x05", 126, 1},
      {"stored PCX", DecodePCX, [] { std::string h = PCXHeader(3, 2, 4); h[2] = 0; return h + std::string(8, 'x'); }(),
       3, 2},
      // The count of the one row, then one run of 128 bytes.
      {"run-length PSD", DecodePSD, PSDHeader(1, 1, 128, 1, 1) + Be16(1) + Be16(2) + "\x81\x40", 128, 1},
      {"raw PSD", DecodePSD, PSDHeader(1, 3, 2, 2, 3) + Be16(0) + std::string(12, 'p'), 2, 2},
      // The AND mask may be left out.
      {"1-bit icon", DecodeICO, Icon(BitmapHeader(8, 4, 1) + Le32(0) + Le32(0xFFFFFF) + std::string(8, '\x55')), 8, 2},
  };
  for (const TSmallest& c : cases) {
    TPictureBlocks picture = Decode(c.Decode, c.File);
    EXPECT_EQ(picture.Width(), c.Width) << c.Name;
    EXPECT_EQ(picture.Height(), c.Height) << c.Name;
    EXPECT_THROW(Decode(c.Decode, c.File.substr(0, c.File.size() - 1)), EInvalidGraphic) << c.Name;
  }
}

TEST(OwnReaders, ScaledSamplesAndBilevelPixelsHaveTheirValues) {
  // maxval 9: 1/9 of 255 is 28.3, 5/9 is 141.7.
  TPictureBlocks ppm = Decode(DecodePNM, "P3 1 2 9 1 2 3 4 5 9");
  EXPECT_EQ(ppm.Row(0)[2], 28);
  EXPECT_EQ(ppm.Row(1)[1], 142);
  EXPECT_EQ(ppm.Row(1)[0], 255);
  // A 1 is black in PBM; the palette index is the grey.
  TPictureBlocks pbm = Decode(DecodePNM, "P1\n3 1\n1 0 1");
  EXPECT_EQ(pbm.Row(0)[0], 0);
  EXPECT_EQ(pbm.Row(0)[1], 255);
  // 16-bit samples round: 0x7F7F is 127.498 of 255.
  TPictureBlocks pgm = Decode(DecodePNM, "P5\n1 1\n65535\n\x7F\x7F");
  EXPECT_EQ(pgm.Row(0)[0], 127);
}

TEST(OwnReaders, DamagedFilesAreRefused) {
  const std::string png = [] {
    std::ifstream in(PIXVANE_TEST_DATA "/pngsuite/basn6a16.png", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  ASSERT_GT(png.size(), 2000u);
  std::string brokenPng = png;
  for (std::size_t i = 1000; i < 1040; ++i) brokenPng[i] = char(brokenPng[i] ^ 0x5A);  // inside the deflated rows

  const std::pair<TDecode, std::string> cases[] = {
      {DecodePNM, "P5\n2 2\n0\n1234"},                          // maxval 0
      {DecodePNM, "P5\n1 1\n65536\n\0\0"},                      // maxval beyond 16 bits
      {DecodePNM, "P2 2 2 255 1 2 3"},                          // a sample missing
      {DecodePNM, "P3 1 1 255 1 2 x"},                          // not a number
      {DecodePNM, "P2 99999999999 1 255 1"},                    // a size beyond 32 bits
      {DecodePNM, "P7\nWIDTH 1\nHEIGHT 1\nDEPTH 5\nMAXVAL 255\nENDHDR\n12345"},
      {DecodePNM, "P7\nWIDTH 1\nHEIGHT 1\nDEPTH 1\nMAXVAL 255\n1"},  // no ENDHDR
      {DecodePNM, "P7 332\n#XVVERSION"},
      {DecodePCX, PCXHeader(16, 1, 15) + std::string(30, '\x01')},  // rows shorter than the picture
      {DecodePCX, PCXHeader(126, 1, 126) + "\xFF\x05\xFF"},        // a run without its value
      {DecodePCX, PCXHeader(2, 1, 2) + "\x01\x02\x0C" + std::string(100, '\0')},  // a palette cut short
      {DecodePSD, PSDHeader(2, 1, 4, 1, 1) + Be16(0) + "abcd"},    // the large-document version
      {DecodePSD, PSDHeader(1, 1, 4, 1, 1) + Be16(2) + "abcd"},    // zip compression
      {DecodePSD, PSDHeader(1, 1, 4, 1, 2, std::string(700, '\0')) + Be16(0) + "abcd"},  // palette too short
      {DecodePSD, PSDHeader(1, 1, 128, 1, 1) + Be16(1) + Be16(40) + "\x81\x40"},  // a row count beyond the data
      {DecodePSD, PSDHeader(1, 1, 4, 1, 1) + Be16(1) + Be16(2) + "\x01\x40"},     // a row that decodes short
      {DecodePSD, PSDHeader(1, 1, 3, 1, 1) + Be16(1) + Be16(4) + "\xFE\x40\x00\x41"},  // one with codes left over
      {DecodePSD, PSDHeader(1, 2, 4, 1, 3) + Be16(0) + std::string(64, 'x')},     // RGB of two channels
      {DecodeICO, Icon(BitmapHeader(8, 4, 2) + std::string(64, '\0'))},         // 2 bits per pixel
      {DecodeICO, Icon(BitmapHeader(8, 4, 8) + Le32(0) + Le32(300) + std::string(64, '\0'))},  // 300 colours
      {DecodeICO, Icon(BitmapHeader(8, 4, 24)).substr(0, 40) + std::string(64, '\0')},  // the entry beyond the file
      {DecodeICO, Icon(brokenPng)},
      {DecodeICO, Icon(png.substr(0, png.size() / 2))},
  };
  for (const auto& [decode, file] : cases) EXPECT_THROW(Decode(decode, file), std::exception) << file.substr(0, 40);
  EXPECT_NO_THROW(Decode(DecodeICO, Icon(png)));
}

}  // namespace
}  // namespace pxv::spi
