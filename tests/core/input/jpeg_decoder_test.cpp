#include "input/jpeg_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "formats/jpeg_writer.h"
#include "platform/stream.h"

namespace pxv {
namespace {

const std::filesystem::path kJpeg = std::filesystem::path(PIXVANE_TEST_DATA) / "jpeg";

std::vector<std::uint8_t> Fixture(const char* name) { return ReadWholeFile((kJpeg / name).string()); }

// The pixels of a binary PPM (P6) or PGM (P5) file that djpeg wrote.
struct TNetpbm {
  int Width = 0, Height = 0, Channels = 0;
  std::vector<std::uint8_t> Samples;
};

TNetpbm ReadNetpbm(const char* name) {
  const auto bytes = Fixture(name);
  TNetpbm out;
  int maxValue = 0, consumed = 0;
  char magic[3] = {};
  std::sscanf(reinterpret_cast<const char*>(bytes.data()), "%2s %d %d %d%n", magic, &out.Width, &out.Height,
              &maxValue, &consumed);
  out.Channels = magic[1] == '6' ? 3 : 1;
  out.Samples.assign(bytes.begin() + consumed + 1, bytes.end());
  return out;
}

struct DecodedCase {
  const char* name;
  const char* jpeg;
  const char* reference;
};
void PrintTo(const DecodedCase& c, std::ostream* os) { *os << c.name; }

class JpegDecodes : public ::testing::TestWithParam<DecodedCase> {};

TEST_P(JpegDecodes, AsLibjpegDoes) {
  const TNetpbm ref = ReadNetpbm(GetParam().reference);
  TBitmap picture(3, 3, TPixelFormat::pf1bit);
  DecodeJPEG(Fixture(GetParam().jpeg), picture);
  ASSERT_EQ(picture.Width(), ref.Width);
  ASSERT_EQ(picture.Height(), ref.Height);
  ASSERT_EQ(picture.PixelFormat(), ref.Channels == 1 ? TPixelFormat::pf8bit : TPixelFormat::pf24bit);
  if (ref.Channels == 1) {
    ASSERT_EQ(picture.Palette().size(), 256u);
    EXPECT_EQ(picture.Palette()[128], (TRGBQuad{128, 128, 128, 0}));
  }
  for (int y = 0; y < ref.Height; ++y)
    for (int x = 0; x < ref.Width; ++x) {
      const std::uint8_t* s = &ref.Samples[std::size_t((y * ref.Width + x) * ref.Channels)];
      if (ref.Channels == 1)
        ASSERT_EQ(picture.GetIndex(x, y), s[0]) << x << "," << y;
      else
        ASSERT_EQ(picture.GetPixel(x, y), RGB(s[0], s[1], s[2])) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Jpeg, JpegDecodes,
                         ::testing::Values(DecodedCase{"Colour", "colour.jpg", "colour.ppm"},
                                           DecodedCase{"Progressive", "progressive.jpg", "progressive.ppm"},
                                           DecodedCase{"Grey", "grey.jpg", "grey.pgm"}),
                         [](const auto& info) { return std::string(info.param.name); });

class JpegInk : public ::testing::TestWithParam<const char*> {};

// Four blocks of 8 columns: red, green, blue, white.
TEST_P(JpegInk, BecomesColour) {
  TBitmap picture;
  DecodeJPEG(Fixture(GetParam()), picture);
  ASSERT_EQ(picture.PixelFormat(), TPixelFormat::pf24bit);
  const TColor blocks[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 255)};
  for (int block = 0; block < 4; ++block) {
    const TColor got = picture.GetPixel(block * 8 + 4, 8);
    EXPECT_NEAR(GetRValue(got), GetRValue(blocks[block]), 24) << "block " << block;
    EXPECT_NEAR(GetGValue(got), GetGValue(blocks[block]), 24) << "block " << block;
    EXPECT_NEAR(GetBValue(got), GetBValue(blocks[block]), 24) << "block " << block;
  }
}

INSTANTIATE_TEST_SUITE_P(Jpeg, JpegInk, ::testing::Values("cmyk.jpg", "ycck.jpg"),
                         [](const auto& info) { return std::string(info.param).substr(0, 4); });

TEST(Jpeg, DamagedDataRaisesLibjpegsMessageAndLeavesTheTarget) {
  TBitmap target(5, 4, TPixelFormat::pf4bit);
  try {
    DecodeJPEG(Fixture("damaged.jpg"), target);
    FAIL() << "decoded";
  } catch (const EJPEGReadError& e) {
    EXPECT_STREQ(e.what(), "Bogus Huffman table definition");
  }
  EXPECT_EQ(target.Width(), 5);
  EXPECT_EQ(target.PixelFormat(), TPixelFormat::pf4bit);
}

TEST(Jpeg, DataThatIsNoJpegIsRefused) {
  TBitmap target;
  const std::vector<std::uint8_t> empty;
  EXPECT_THROW(DecodeJPEG(empty, target), EJPEGReadError);
  const std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G'};
  try {
    DecodeJPEG(png, target);
    FAIL() << "decoded";
  } catch (const EJPEGReadError& e) {
    EXPECT_STREQ(e.what(), "Not a JPEG file: starts with 0x89 0x50");
  }
}

TEST(Jpeg, AFileCutShortDecodesAsFarAsItGoes) {
  auto bytes = Fixture("colour.jpg");
  const std::uint8_t sos[] = {0xFF, 0xDA};
  const auto scan = std::search(bytes.begin(), bytes.end(), std::begin(sos), std::end(sos));
  bytes.resize(std::size_t(scan - bytes.begin()) + std::size_t(bytes.end() - scan) / 2);
  TBitmap picture;
  DecodeJPEG(bytes, picture);
  EXPECT_EQ(picture.Width(), 32);
  EXPECT_EQ(picture.Height(), 16);
}

TEST(Jpeg, AHeaderDeclaringAnAbsurdSizeIsRefusedBeforeAllocating) {
  auto bytes = Fixture("colour.jpg");
  const std::uint8_t sof[] = {0xFF, 0xC0};
  const auto frame = std::search(bytes.begin(), bytes.end(), std::begin(sof), std::end(sof));
  ASSERT_NE(frame, bytes.end());
  // Frame header: marker, length (2), precision (1), height (2), width (2).
  for (const int offset : {5, 7}) {
    frame[offset] = 0xFD;
    frame[offset + 1] = 0xE8;  // 65000
  }
  TBitmap target(3, 3, TPixelFormat::pf24bit);
  try {
    DecodeJPEG(bytes, target);
    FAIL() << "decoded";
  } catch (const EOutOfMemory& e) {
    EXPECT_STREQ(e.what(), "Image too big: 65000 x 65000 pixels");
  }
  EXPECT_EQ(target.Width(), 3);
}

// A smooth width × height picture as a JPEG file.
std::vector<std::uint8_t> SmoothJpeg(int width, int height) {
  TBitmap picture(width, height, TPixelFormat::pf24bit);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = picture.ScanLine(y) + 3 * x;
      p[0] = std::uint8_t(x * 255 / width), p[1] = std::uint8_t(y * 255 / height), p[2] = std::uint8_t((x + y) % 256);
    }
  TMemoryStream out;
  WriteJPEG(picture, out, 90);
  return {out.Bytes().begin(), out.Bytes().end()};
}

struct TScaleCase {
  int Width, Height;
  TFitBox Box;
  int ExpectedWidth, ExpectedHeight;
};

TEST(Jpeg, WithABoxDecodesAtTheSmallestScaleThatCoversTheFittedSize) {
  const TScaleCase cases[] = {
      {400, 300, {128, 128}, 150, 113},  // fitted 128 × 96: 3/8
      {300, 400, {128, 128}, 113, 150},
      {400, 300, {50, 50}, 50, 38},      // 1/8 covers 50 × 37
      {400, 300, {160, 100}, 150, 113},  // fitted 133 × 100: 3/8
      {400, 300, {0, 0}, 400, 300},      // no box: the whole picture
      {400, 300, {400, 400}, 400, 300},  // no scale under 8/8 covers it
      {401, 9, {128, 128}, 151, 4},      // fitted 128 × 2: 3/8, sides rounded up
  };
  for (const TScaleCase& c : cases) {
    TBitmap picture;
    DecodeJPEG(SmoothJpeg(c.Width, c.Height), picture, c.Box);
    EXPECT_EQ(picture.Width(), c.ExpectedWidth) << c.Width << " x " << c.Height << " in " << c.Box.Width;
    EXPECT_EQ(picture.Height(), c.ExpectedHeight) << c.Width << " x " << c.Height << " in " << c.Box.Width;
  }
}

TEST(Jpeg, GreyProgressiveAndInkFilesScaleToo) {
  for (const char* name : {"grey.jpg", "progressive.jpg", "cmyk.jpg", "ycck.jpg"}) {
    TBitmap picture;
    DecodeJPEG(Fixture(name), picture, {8, 8});  // 32 × 16 fitted to 8 × 4: 2/8
    EXPECT_EQ(picture.Width(), 8) << name;
    EXPECT_EQ(picture.Height(), 4) << name;
  }
}

}  // namespace
}  // namespace pxv
