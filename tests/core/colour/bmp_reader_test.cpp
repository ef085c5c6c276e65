// Reading BMP files into TPxDIB: headers, colour tables, bit fields and the
// damaged files that must be refused with the reader's errors.
#include <gtest/gtest.h>

#include <climits>

#include "bmp_test_files.h"

namespace pxv {
namespace {

using test::LoadBytes;
using test::MessageOf;
using test::TBmpFile;

TBmpFile Grey8Bit() {
  TBmpFile file;
  file.width = 4;
  file.height = 2;
  file.bits = 8;
  file.clrUsed = 3;
  file.colours = {0x000000, 0x808080, 0xFFFFFF};
  file.pixels = {0, 1, 2, 1, /* top row: */ 2, 2, 0, 0};
  return file;
}

TEST(BmpReader, BottomUpRowsAreCountedFromTheTop) {
  TPxDIB dib;
  LoadBytes(dib, Grey8Bit().Bytes());
  EXPECT_EQ(dib.Width(), 4);
  EXPECT_EQ(dib.Height(), 2);
  EXPECT_EQ(dib.PixelFormat(), TPxPixelFormat::pxPf8Bit);
  EXPECT_EQ(dib.Pixels(0, 0), 2u);
  EXPECT_EQ(dib.Pixels(2, 0), 0u);
  EXPECT_EQ(dib.Pixels(1, 1), 1u);
  EXPECT_EQ(dib.Colors(1), RGB(0x80, 0x80, 0x80));
  EXPECT_EQ(dib.InternalDIB().Image().Header.biClrUsed, 3u);
}

TEST(BmpReader, TopDownFileKeepsItsNegativeHeight) {
  TBmpFile file = Grey8Bit();
  file.height = -2;
  TPxDIB dib;
  LoadBytes(dib, file.Bytes());
  EXPECT_EQ(dib.InternalDIB().Image().Header.biHeight, -2);
  EXPECT_EQ(dib.Height(), 2);
  EXPECT_EQ(dib.Pixels(0, 0), 0u);  // first row of the file
  EXPECT_EQ(dib.Pixels(0, 1), 2u);
}

TEST(BmpReader, ZeroResolutionBecomes3780) {
  TBmpFile file = Grey8Bit();
  file.pelsPerMeter = 0;
  TPxDIB dib;
  LoadBytes(dib, file.Bytes());
  EXPECT_EQ(dib.InternalDIB().Image().Header.biXPelsPerMeter, 3780);
  EXPECT_EQ(dib.InternalDIB().Image().Header.biYPelsPerMeter, 3780);
}

class FullColourTableTest : public testing::TestWithParam<int> {};

TEST_P(FullColourTableTest, ZeroColourCountReadsTwoToTheBits) {
  const int bits = GetParam();
  TBmpFile file;
  file.width = 8;
  file.height = 1;
  file.bits = std::uint16_t(bits);
  for (int i = 0; i < (1 << bits); ++i) file.colours.push_back(std::uint32_t(i) * 0x010101);
  file.pixels.assign(DIBRowBytes(8, bits), 0xFF);
  TPxDIB dib;
  LoadBytes(dib, file.Bytes());
  EXPECT_EQ(dib.InternalDIB().Image().Header.biClrUsed, std::uint32_t(1 << bits));
  EXPECT_EQ(dib.Colors((1 << bits) - 1), ((1u << bits) - 1) * 0x010101u);
  EXPECT_EQ(dib.Pixels(7, 0), (1u << bits) - 1);
}

INSTANTIATE_TEST_SUITE_P(PaletteDepths, FullColourTableTest, testing::Values(1, 4, 8),
                         [](const auto& info) { return std::to_string(info.param) + "Bits"; });

TEST(BmpReader, ThreeHundredColoursKeepTheFirst256) {
  TBmpFile file = Grey8Bit();
  file.clrUsed = 300;
  file.colours.clear();
  for (int i = 0; i < 300; ++i) file.colours.push_back(std::uint32_t(i % 256) << 16 | 7);  // red i, blue 7
  file.pixels = {255, 0, 0, 0, 1, 1, 1, 1};
  TPxDIB dib;
  LoadBytes(dib, file.Bytes());
  EXPECT_EQ(dib.InternalDIB().Image().Header.biClrUsed, 256u);
  EXPECT_EQ(dib.Colors(255), RGB(255, 0, 7));
  EXPECT_EQ(dib.Pixels(0, 1), 255u);  // pixels still found at bfOffBits
  EXPECT_EQ(dib.Pixels(0, 0), 1u);
}

TEST(BmpReader, OffsetPixelsAreReadFromOffBits) {
  TBmpFile file = Grey8Bit();
  file.offBits = 14 + 40 + 12 + 100;
  TPxDIB dib;
  LoadBytes(dib, file.Bytes());
  EXPECT_EQ(dib.Pixels(0, 0), 2u);
}

TEST(BmpReader, FileAfterOtherBytesInTheStream) {
  std::vector<std::uint8_t> bytes(7, 0xAA);
  const std::vector<std::uint8_t> file = Grey8Bit().Bytes();
  bytes.insert(bytes.end(), file.begin(), file.end());
  TBorrowedStream stream(bytes.data(), bytes.size());
  stream.SetPosition(7);
  TPxDIB dib;
  dib.LoadFromStream(stream);
  EXPECT_EQ(dib.Pixels(0, 0), 2u);
}

TEST(BmpReader, SixteenBitDefaultFieldsScaleFiveBitsTo255) {
  TBmpFile file;
  file.width = 2;
  file.height = 1;
  file.bits = 16;
  // red 31, green 16, blue 0 | red 0, green 0, blue 1
  const std::uint16_t first = 31 << 10 | 16 << 5, second = 1;
  file.pixels = {std::uint8_t(first), std::uint8_t(first >> 8), std::uint8_t(second), 0};
  TPxDIB dib;
  LoadBytes(dib, file.Bytes());
  EXPECT_EQ(dib.PixelFormat(), TPxPixelFormat::pxPf24Bit);
  EXPECT_EQ(dib.Pixels(0, 0), RGB(255, 131, 0));
  EXPECT_EQ(dib.Pixels(1, 0), RGB(0, 0, 8));
  const TBitmapInfoHeader& header = dib.InternalDIB().Image().Header;
  EXPECT_EQ(header.biCompression, BI_RGB);
  EXPECT_EQ(header.biSizeImage, 0u);
  EXPECT_EQ(dib.InternalDIB().Image().Pixels.Size(), 8u);
}

TEST(BmpReader, ThirtyTwoBitStoredFieldsAndZeroPadding) {
  TBmpFile file;
  file.width = 1;
  file.height = -2;
  file.bits = 32;
  file.compression = BI_BITFIELDS;
  file.masks = std::vector<std::uint32_t>{0x000003FF, 0x000FFC00, 0x3FF00000};  // 10-10-10
  const std::uint32_t top = 0x3FF, bottom = 0x3FFu << 20;
  for (std::uint32_t p : {top, bottom})
    for (int i = 0; i < 4; ++i) file.pixels.push_back(std::uint8_t(p >> (8 * i)));
  TPxDIB dib;
  LoadBytes(dib, file.Bytes());
  EXPECT_EQ(dib.Pixels(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(dib.Pixels(0, 1), RGB(0, 0, 255));
  EXPECT_EQ(dib.InternalDIB().Image().Header.biHeight, -2);
  const std::uint8_t* bytes = dib.InternalDIB().Image().Pixels.Data();
  EXPECT_EQ(bytes[3], 0);  // row padding
}

TEST(BmpReader, UnderstatedFileSizeStillReadsEveryRow) {
  TBmpFile file = Grey8Bit();
  file.fileSize = 26;
  TPxDIB dib;
  LoadBytes(dib, file.Bytes());
  EXPECT_EQ(dib.InternalDIB().Image().Pixels.Size(), 8u);
  EXPECT_EQ(dib.Pixels(0, 0), 2u);
}

// bfSize is often wrong; the rows the file holds are what counts.
TEST(BmpReader, FileSizeBeyondTheFileReadsWhatIsThere) {
  TBmpFile plain = Grey8Bit();
  plain.fileSize = 0x7FFFFFFF;
  TBmpFile rle = Grey8Bit();
  rle.compression = BI_RLE8;
  rle.pixels = {4, 2, 0, 0, 4, 1, 0, 1};  // a row of 2s, a row of 1s, end of bitmap
  rle.fileSize = 0x7FFFFFFF;
  TBmpFile rleWithoutSize = rle;
  rleWithoutSize.fileSize = 0;
  for (const TBmpFile& file : {plain, rle, rleWithoutSize}) {
    TPxDIB dib;
    LoadBytes(dib, file.Bytes());
    EXPECT_EQ(dib.InternalDIB().Image().Pixels.Size(), 8u);
    dib.SetPixelFormat(TPxPixelFormat::pxPf8Bit);
    EXPECT_EQ(dib.Pixels(0, 1), file.compression == BI_RLE8 ? 2u : 0u);
    EXPECT_EQ(dib.Pixels(0, 0), file.compression == BI_RLE8 ? 1u : 2u);
  }
}

// Writers often declare a full colour table and store fewer entries, with
// bfOffBits right after them.
TEST(BmpReader, OffBitsInsideTheColourTableEndsTheTable) {
  TBmpFile info = Grey8Bit();
  info.clrUsed = 0;  // 256 declared, 3 stored
  TBmpFile core = Grey8Bit();
  core.headerSize = 12;
  core.colours.resize(252, 0x808080);
  TBmpFile os2 = Grey8Bit();
  os2.headerSize = 64;
  os2.clrUsed = 256;
  for (const auto& [file, kept] : {std::pair{info, 3u}, {core, 252u}, {os2, 3u}}) {
    TPxDIB dib;
    LoadBytes(dib, file.Bytes());
    EXPECT_EQ(dib.InternalDIB().Image().Header.biClrUsed, kept) << file.headerSize;
    EXPECT_EQ(dib.Colors(2), RGB(255, 255, 255));
    EXPECT_EQ(dib.Pixels(0, 0), 2u);
    EXPECT_EQ(dib.Pixels(2, 1), 2u);
  }
}

// The version 4 and 5 headers carry their bit fields; colour space, gamma and
// profile are not used. The OS/2 2.x header has quads and no bit fields.
TEST(BmpReader, LargerHeadersReadLikeTheInfoHeader) {
  for (std::uint32_t size : {64u, 108u, 124u}) {
    TBmpFile palette = Grey8Bit();
    palette.headerSize = size;
    TPxDIB dib;
    LoadBytes(dib, palette.Bytes());
    EXPECT_EQ(dib.InternalDIB().Image().Header.biSize, 40u);
    EXPECT_EQ(dib.Colors(1), RGB(0x80, 0x80, 0x80)) << size;
    EXPECT_EQ(dib.Pixels(0, 0), 2u) << size;
    EXPECT_EQ(dib.Pixels(1, 1), 1u) << size;
    if (size == 64) continue;

    TBmpFile fields;
    fields.headerSize = size;
    fields.width = 2;
    fields.height = 1;
    fields.bits = 16;
    fields.compression = BI_BITFIELDS;
    fields.masks = std::vector<std::uint32_t>{0xF800, 0x07E0, 0x001F, 0};
    fields.pixels = {0x00, 0xF8, 0x1F, 0x00};  // red 31 | blue 31
    LoadBytes(dib, fields.Bytes());
    EXPECT_EQ(dib.Pixels(0, 0), RGB(255, 0, 0)) << size;
    EXPECT_EQ(dib.Pixels(1, 0), RGB(0, 0, 255)) << size;
  }
}

TEST(BmpReader, CoreHeaderBecomesAnInfoHeader) {
  TBmpFile file;
  file.headerSize = 12;
  file.width = 2;
  file.height = 1;
  file.bits = 1;
  file.colours = {0x102030, 0xFFEEDD};
  file.pixels = {0x40, 0, 0, 0};
  TPxDIB dib;
  LoadBytes(dib, file.Bytes());
  const TBitmapInfoHeader& header = dib.InternalDIB().Image().Header;
  EXPECT_EQ(header.biSize, 40u);
  EXPECT_EQ(header.biClrUsed, 2u);
  EXPECT_EQ(header.biXPelsPerMeter, 3780);
  EXPECT_EQ(dib.Colors(0), RGB(0x10, 0x20, 0x30));
  EXPECT_EQ(dib.Colors(1), RGB(0xFF, 0xEE, 0xDD));
  EXPECT_EQ(dib.Pixels(0, 0), 0u);
  EXPECT_EQ(dib.Pixels(1, 0), 1u);
}

TEST(BmpReader, CoreHeaderSizesAreUnsigned) {
  TBmpFile file;
  file.headerSize = 12;
  file.width = 40000;
  file.height = 1;
  file.bits = 24;
  file.pixels.assign(DIBRowBytes(40000, 24), 0);
  TPxDIB dib;
  LoadBytes(dib, file.Bytes());
  EXPECT_EQ(dib.Width(), 40000);
}

TEST(BmpReader, FailedLoadKeepsThePreviousPicture) {
  TPxDIB dib;
  LoadBytes(dib, Grey8Bit().Bytes());
  const TPxInternalDIB* before = &dib.InternalDIB();
  TBmpFile broken = Grey8Bit();
  broken.bits = 3;
  EXPECT_THROW(LoadBytes(dib, broken.Bytes()), EPxDIBInvalidDIB);
  EXPECT_EQ(&dib.InternalDIB(), before);
  EXPECT_EQ(dib.Pixels(0, 0), 2u);
}

// Damaged files: each is refused with the reader's error and its message.
struct TRefusedCase {
  const char* name;
  TBmpFile (*make)();
  const char* message;
};

class RefusedFileTest : public testing::TestWithParam<TRefusedCase> {};

TEST_P(RefusedFileTest, RaisesTheReadersError) {
  const std::vector<std::uint8_t> bytes = GetParam().make().Bytes();
  TPxDIB dib;
  EXPECT_EQ(MessageOf<Exception>([&] { LoadBytes(dib, bytes); }), GetParam().message);
  EXPECT_EQ(dib.Width(), 1);  // still the blank picture
}

constexpr const char* kHeaderSize = "TPxInternalDIB.LoadFromStream: Invalid Bitmap Header Size";
constexpr const char* kOffBits = "TPxInternalDIB.LoadFromFile: bfOffBits is too small";
constexpr const char* kBitCout = "TPxInternalDIB.LoadFromStream: Invalid BitCout";
constexpr const char* kSize = "TPxInternalDIB.LoadFromStream: Invalid Width or Height";
constexpr const char* kMasks = "TPxInternalDIB.LoadFromStream: Invalid Masks";
constexpr const char* kShort = "Stream read error";

INSTANTIATE_TEST_SUITE_P(
    DamagedFiles, RefusedFileTest,
    testing::Values(
        TRefusedCase{"VersionTwoHeader", [] { auto f = Grey8Bit(); f.headerSize = 52; return f; }, kHeaderSize},
        TRefusedCase{"VersionThreeHeader", [] { auto f = Grey8Bit(); f.headerSize = 56; return f; }, kHeaderSize},
        TRefusedCase{"ShortOS2Header", [] { auto f = Grey8Bit(); f.headerSize = 16; return f; }, kHeaderSize},
        TRefusedCase{"OffBitsInsideTheHeader", [] { auto f = Grey8Bit(); f.offBits = 14 + 36; return f; }, kOffBits},
        TRefusedCase{"OffBitsInsideAnAbsurdColourTable",
                     [] { auto f = Grey8Bit(); f.clrUsed = 0x12345678; f.offBits = 14 + 40 + 12; return f; },
                     kOffBits},
        TRefusedCase{"OS2Huffman",
                     [] { auto f = Grey8Bit(); f.headerSize = 64; f.bits = 1; f.compression = 3; return f; },
                     "TPxInternalDIB.GetPixelFormat: Invalid DIB(1Bit)"},
        TRefusedCase{"OS2RLE24",
                     [] { auto f = Grey8Bit(); f.headerSize = 64; f.bits = 24; f.compression = 4; return f; },
                     "TPxInternalDIB.GetPixelFormat: Invalid DIB(24Bit)"},
        TRefusedCase{"OS2SixteenBits",
                     [] { auto f = Grey8Bit(); f.headerSize = 64; f.bits = 16; return f; },
                     "TPxInternalDIB.LoadFromStream: Invalid BitCount"},
        TRefusedCase{"OffBitsMissesBitFields",
                     [] {
                       TBmpFile f;
                       f.bits = 16;
                       f.compression = BI_BITFIELDS;
                       f.masks = std::vector<std::uint32_t>{0xF800, 0x07E0, 0x001F};
                       f.offBits = 54;
                       f.pixels.assign(16, 0);
                       return f;
                     },
                     kOffBits},
        TRefusedCase{"TwoBits", [] { auto f = Grey8Bit(); f.bits = 2; return f; }, kBitCout},
        TRefusedCase{"SixtyFourBits", [] { auto f = Grey8Bit(); f.bits = 64; return f; }, kBitCout},
        TRefusedCase{"CoreSixteenBits",
                     [] { TBmpFile f; f.headerSize = 12; f.bits = 16; return f; },
                     "TPxInternalDIB.LoadFromStream: Invalid BitCount"},
        TRefusedCase{"ZeroWidth", [] { auto f = Grey8Bit(); f.width = 0; return f; }, kSize},
        TRefusedCase{"NegativeWidth", [] { auto f = Grey8Bit(); f.width = -4; return f; }, kSize},
        TRefusedCase{"ZeroHeight", [] { auto f = Grey8Bit(); f.height = 0; return f; }, kSize},
        TRefusedCase{"HeightWithoutAbsoluteValue", [] { auto f = Grey8Bit(); f.height = INT_MIN; return f; }, kSize},
        TRefusedCase{"CoreZeroHeight",
                     [] { TBmpFile f; f.headerSize = 12; f.bits = 24; f.height = 0; return f; },
                     kSize},
        TRefusedCase{"ZeroBlueMask",
                     [] {
                       TBmpFile f;
                       f.bits = 32;
                       f.compression = BI_BITFIELDS;
                       f.masks = std::vector<std::uint32_t>{0xFF0000, 0x00FF00, 0};
                       f.pixels.assign(32, 0);
                       return f;
                     },
                     kMasks},
        TRefusedCase{"ShortPixels", [] { auto f = Grey8Bit(); f.pixels.resize(5); f.fileSize = 14 + 40 + 12 + 8; return f; }, kShort},
        TRefusedCase{"ShortSixteenBitRows", [] { auto f = Grey8Bit(); f.bits = 16; f.colours.clear(); f.clrUsed = 0; f.pixels.resize(15); return f; }, kShort},
        TRefusedCase{"HugeDimensionsInATinyFile",
                     [] {
                       auto f = Grey8Bit();
                       f.width = 0x7FFFFFFF;
                       f.height = -0x7FFFFFFF;
                       f.bits = 24;
                       return f;
                     },
                     "Image too big: 2147483647 x 2147483647 pixels"},
        TRefusedCase{"ShortColourTable", [] { auto f = Grey8Bit(); f.clrUsed = 200; f.pixels.clear(); return f; }, kShort}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BmpReader, WrongSignatureIsAnInvalidFile) {
  std::vector<std::uint8_t> bytes = Grey8Bit().Bytes();
  bytes[1] = 'A';
  TPxDIB dib;
  EXPECT_EQ(MessageOf<EPxDIBInvalidDIBFile>([&] { LoadBytes(dib, bytes); }),
            "TPxInternalDIB.LoadFromFile: File type is invalid");
}

TEST(BmpReader, EveryPrefixOfAFileFailsCleanly) {
  const std::vector<std::uint8_t> bytes = Grey8Bit().Bytes();
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    const std::vector<std::uint8_t> prefix(bytes.begin(), bytes.begin() + std::ptrdiff_t(n));
    TPxDIB dib;
    EXPECT_THROW(LoadBytes(dib, prefix), EReadError) << n << " bytes";
  }
}

}  // namespace
}  // namespace pxv
