// Writing BMP files and packed DIBs: what is read comes back byte for byte.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "bmp_test_files.h"

namespace pxv {
namespace {

using test::LoadBytes;
using test::MessageOf;
using test::SavedBytes;
using test::TBmpFile;
using test::U16At;
using test::U32At;

std::vector<std::uint32_t> Greys(int count) {
  std::vector<std::uint32_t> colours;
  for (int i = 0; i < count; ++i) colours.push_back(std::uint32_t(i * 255 / std::max(count - 1, 1)) * 0x010101);
  return colours;
}

// A file exactly as the writer makes it, in one of the six storage formats.
struct TStorageCase {
  const char* name;
  std::uint16_t bits;
  std::uint32_t compression;
  std::int32_t height;
  std::vector<std::uint8_t> pixels;
  TPxPixelFormat format;
};

TBmpFile CanonicalFile(const TStorageCase& c) {
  TBmpFile file;
  file.width = 5;
  file.height = c.height;
  file.bits = c.bits;
  file.compression = c.compression;
  file.clrUsed = c.bits == 24 ? 0 : std::min(1u << c.bits, 16u);
  file.colours = Greys(int(file.clrUsed));
  file.pixels = c.pixels;
  if (c.compression != BI_RGB) file.sizeImage = std::uint32_t(c.pixels.size());
  return file;
}

class StorageRoundTripTest : public testing::TestWithParam<TStorageCase> {};

TEST_P(StorageRoundTripTest, SavesTheBytesItRead) {
  const std::vector<std::uint8_t> bytes = CanonicalFile(GetParam()).Bytes();
  TPxDIB dib;
  LoadBytes(dib, bytes);
  EXPECT_EQ(dib.PixelFormat(), GetParam().format);
  EXPECT_EQ(SavedBytes(dib), bytes);
}

std::vector<std::uint8_t> Pattern(std::size_t n) {
  std::vector<std::uint8_t> bytes(n);
  for (std::size_t i = 0; i < n; ++i) bytes[i] = std::uint8_t(i * 37 + 11);
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    SixFormats, StorageRoundTripTest,
    testing::Values(
        TStorageCase{"OneBit", 1, BI_RGB, 3, Pattern(12), TPxPixelFormat::pxPf1Bit},
        TStorageCase{"FourBits", 4, BI_RGB, 3, Pattern(12), TPxPixelFormat::pxPf4Bit},
        // 5 pixels of index 1, end of line; 2 absolute pixels padded to a word; end of bitmap.
        TStorageCase{"FourBitsRLE", 4, BI_RLE4, 2, {5, 0x11, 0, 0, 0, 4, 0x23, 0x45, 0, 1}, TPxPixelFormat::pxPf4BitRLE},
        TStorageCase{"EightBits", 8, BI_RGB, 3, Pattern(24), TPxPixelFormat::pxPf8Bit},
        TStorageCase{"EightBitsRLE", 8, BI_RLE8, 2, {5, 3, 0, 0, 2, 7, 0, 1}, TPxPixelFormat::pxPf8BitRLE},
        TStorageCase{"TwentyFourBits", 24, BI_RGB, 3, Pattern(48), TPxPixelFormat::pxPf24Bit},
        TStorageCase{"TwentyFourBitsTopDown", 24, BI_RGB, -3, Pattern(48), TPxPixelFormat::pxPf24Bit}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BmpWriter, OS2FileSavesWithAnInfoHeaderAnd256Quads) {
  TBmpFile file;
  file.headerSize = 12;
  file.width = 3;
  file.height = 2;
  file.bits = 8;
  file.colours = Greys(256);
  file.pixels = Pattern(8);
  TPxDIB dib;
  LoadBytes(dib, file.Bytes());
  const std::vector<std::uint8_t> saved = SavedBytes(dib);
  EXPECT_EQ(U32At(saved, 14), 40u);                 // biSize
  EXPECT_EQ(U32At(saved, 10), 54u + 1024);          // bfOffBits
  EXPECT_EQ(U32At(saved, 2), 54u + 1024 + 8);       // bfSize
  EXPECT_EQ(U32At(saved, 46), 256u);                // biClrUsed
  EXPECT_EQ(saved.size(), 54u + 1024 + 8);
  EXPECT_EQ(saved[54 + 4 * 255], 255);              // last quad's blue
  EXPECT_EQ(saved[54 + 4 * 255 + 3], 0);            // reserved
  TPxDIB again;
  LoadBytes(again, saved);
  EXPECT_EQ(again.Pixels(2, 1), dib.Pixels(2, 1));
}

TEST(BmpWriter, RLE8StorageSavesCompressed) {
  TBmpFile file;
  file.width = 4;
  file.height = 1;
  file.bits = 8;
  file.compression = BI_RLE8;
  file.colours = Greys(256);
  file.pixels = {4, 9, 0, 1};  // biClrUsed 0 and biSizeImage 0 in the file
  TPxDIB dib;
  LoadBytes(dib, file.Bytes());
  const std::vector<std::uint8_t> saved = SavedBytes(dib);
  EXPECT_EQ(U32At(saved, 30), 1u);              // biCompression
  EXPECT_EQ(U32At(saved, 2), 54u + 1024 + 4);  // bfSize
  EXPECT_EQ(U32At(saved, 34), 4u);             // biSizeImage: the compressed size
  EXPECT_EQ(std::vector<std::uint8_t>(saved.end() - 4, saved.end()), file.pixels);
}

TEST(BmpWriter, SixteenBitFileComesBackAs24Bits) {
  TBmpFile file;
  file.width = 1;
  file.height = 1;
  file.bits = 16;
  file.pixels = {0x1F, 0x00, 0, 0};  // blue 31
  TPxDIB dib;
  LoadBytes(dib, file.Bytes());
  const std::vector<std::uint8_t> saved = SavedBytes(dib);
  EXPECT_EQ(U16At(saved, 28), 24);  // biBitCount
  EXPECT_EQ(saved.size(), 54u + 4);
  EXPECT_EQ(std::vector<std::uint8_t>(saved.begin() + 54, saved.end()),
            (std::vector<std::uint8_t>{255, 0, 0, 0}));
}

TEST(PackedDIB, ClipboardFormatRoundTrip) {
  TStorageCase c{"EightBits", 8, BI_RGB, -3, Pattern(24), TPxPixelFormat::pxPf8Bit};
  TPxDIB dib;
  LoadBytes(dib, CanonicalFile(c).Bytes());
  std::uint16_t format = 0;
  std::vector<std::uint8_t> data;
  TPxPalette palette = std::make_shared<const std::vector<TRGBQuad>>(1);
  dib.SaveToClipboardFormat(format, data, palette);
  EXPECT_EQ(format, CF_DIB);
  EXPECT_EQ(palette, nullptr);
  EXPECT_EQ(data.size(), 40u + 16 * 4 + 24);
  TPxDIB copy;
  copy.LoadFromClipboardFormat(format, data, nullptr);
  EXPECT_EQ(SavedBytes(copy), SavedBytes(dib));
}

TEST(PackedDIB, CoreHeaderAndBitFieldsAreRead) {
  TBmpFile file;
  file.headerSize = 12;
  file.width = 2;
  file.height = 1;
  file.bits = 24;
  file.pixels = {1, 2, 3, 4, 5, 6, 0, 0};
  std::vector<std::uint8_t> bytes = file.Bytes();
  TPxDIB dib;
  dib.LoadFromClipboardFormat(CF_DIB, std::span(bytes).subspan(14), nullptr);
  EXPECT_EQ(dib.Pixels(1, 0), RGB(6, 5, 4));

  TBmpFile fields;
  fields.width = 1;
  fields.height = 1;
  fields.bits = 16;
  fields.compression = BI_BITFIELDS;
  fields.masks = std::vector<std::uint32_t>{0xF800, 0x07E0, 0x001F};
  fields.pixels = {0x00, 0xF8, 0, 0};  // red 31
  bytes = fields.Bytes();
  dib.LoadFromClipboardFormat(CF_DIB, std::span(bytes).subspan(14), nullptr);
  EXPECT_EQ(dib.Pixels(0, 0), RGB(255, 0, 0));
}

TEST(PackedDIB, WrongFormatOrNoDataIsAnInvalidGraphic) {
  TPxDIB dib;
  const std::vector<std::uint8_t> some(60, 0);
  const char* message = "TPxDIB.LoadFromClipboardFormat: Invalid Clipboard Format or No Data";
  EXPECT_EQ(MessageOf<EInvalidGraphic>([&] { dib.LoadFromClipboardFormat(2, some, nullptr); }), message);
  EXPECT_EQ(MessageOf<EInvalidGraphic>([&] { dib.LoadFromClipboardFormat(CF_DIB, {}, nullptr); }), message);
}

struct TBadPackedCase {
  const char* name;
  TBmpFile (*make)();
  std::size_t cut;  // bytes dropped from the end
  const char* message;
};

class BadPackedDIBTest : public testing::TestWithParam<TBadPackedCase> {};

TEST_P(BadPackedDIBTest, IsRefused) {
  std::vector<std::uint8_t> bytes = GetParam().make().Bytes();
  bytes.resize(bytes.size() - GetParam().cut);
  TPxDIB dib;
  EXPECT_EQ(MessageOf<EPxDIBInvalidDIB>(
                [&] { dib.LoadFromClipboardFormat(CF_DIB, std::span(bytes).subspan(14), nullptr); }),
            GetParam().message);
  EXPECT_EQ(dib.Width(), 1);
}

TBmpFile Small8Bit() {
  TBmpFile file;
  file.width = 4;
  file.height = 2;
  file.bits = 8;
  file.clrUsed = 2;
  file.colours = Greys(2);
  file.pixels = Pattern(8);
  return file;
}

constexpr const char* kInvalidData = "TPxDIB.LoadFromClipboardFormat: Invalid Clipboard Data";

INSTANTIATE_TEST_SUITE_P(
    DamagedData, BadPackedDIBTest,
    testing::Values(
        TBadPackedCase{"VersionFourHeader", [] { auto f = Small8Bit(); f.headerSize = 108; return f; }, 0, kInvalidData},
        TBadPackedCase{"TruncatedHeader", [] { return Small8Bit(); }, 8 + 8 + 30, kInvalidData},
        TBadPackedCase{"ColourTableBeyondTheData", [] { auto f = Small8Bit(); f.clrUsed = 1000; return f; }, 0, kInvalidData},
        TBadPackedCase{"ShortPixelRows", [] { return Small8Bit(); }, 1, kInvalidData},
        TBadPackedCase{"ShortSixteenBitRows", [] { auto f = Small8Bit(); f.bits = 16; f.colours.clear(); f.clrUsed = 0; return f; }, 1, kInvalidData},
        TBadPackedCase{"TwoBits", [] { auto f = Small8Bit(); f.bits = 2; return f; }, 0,
                       "TPxInternalDIB.LoadFromClipboardFormat: Invalid biBitCount"},
        TBadPackedCase{"ZeroWidth", [] { auto f = Small8Bit(); f.width = 0; return f; }, 0,
                       "TPxInternalDIB.LoadFromStream: Invalid Width or Height"},
        TBadPackedCase{"ZeroMask",
                       [] {
                         auto f = Small8Bit();
                         f.bits = 32;
                         f.colours.clear();
                         f.clrUsed = 0;
                         f.compression = BI_BITFIELDS;
                         f.masks = std::vector<std::uint32_t>{0, 0xFF00, 0xFF};
                         f.pixels = Pattern(32);
                         return f;
                       },
                       0, "TPxInternalDIB.LoadFromStream: Invalid Masks"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pxv

namespace pxv {
namespace {

TEST(BmpFile, SavedFileLoadsBack) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("pxdib-" + std::to_string(::getpid()) + ".bmp");
  TPxDIB dib;
  dib.SetBitCount(4);
  dib.SetWidth(5);
  dib.SetColors(3, RGB(1, 2, 3));
  dib.SetPixels(4, 0, 3);
  dib.SaveToFile(path.string());
  TPxDIB loaded;
  loaded.LoadFromFile(path.string());
  std::filesystem::remove(path);
  EXPECT_EQ(test::SavedBytes(loaded), test::SavedBytes(dib));
  EXPECT_EQ(loaded.Colors(loaded.Pixels(4, 0)), RGB(1, 2, 3));
}

}  // namespace
}  // namespace pxv
