#include "input/png_decoder.h"

#include <gtest/gtest.h>

#include "png_builder.h"

namespace pxv {
namespace {

using test::Bytes;
using test::Deflate;
using test::Ihdr;
using test::PngFile;
using test::TBuiltChunk;

// A 2 x 2 picture of 8-bit greys 10, 20 / 30, 40, every row with filter type 0.
const Bytes kGreyRows = {0, 10, 20, 0, 30, 40};

TBuiltChunk Chunk(const char* type, Bytes data = {}) { return {type, std::move(data)}; }
TBuiltChunk Header(int depth = 8, int type = 0, int compression = 0, int filter = 0, int interlace = 0) {
  return Chunk("IHDR", Ihdr(2, 2, depth, type, compression, filter, interlace));
}
TBuiltChunk ImageData(const Bytes& raw = kGreyRows) { return Chunk("IDAT", Deflate(raw)); }
TBuiltChunk End() { return Chunk("IEND"); }
Bytes Half(const Bytes& b, bool first) {
  return first ? Bytes(b.begin(), b.begin() + b.size() / 2) : Bytes(b.begin() + b.size() / 2, b.end());
}

Bytes GreyFile(std::vector<TBuiltChunk> between = {}) {
  std::vector<TBuiltChunk> chunks{Header()};
  chunks.insert(chunks.end(), between.begin(), between.end());
  chunks.push_back(ImageData());
  chunks.push_back(End());
  return PngFile(chunks);
}

Bytes Palette(int entries) { return Bytes(std::size_t(entries) * 3, 7); }

struct RefusalCase {
  const char* name;
  Bytes file;
  const char* message;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class PngRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(PngRefusals, RaiseTheirMessageAndLeaveTheTarget) {
  const RefusalCase& c = GetParam();
  TBitmap target(3, 1, TPixelFormat::pf4bit);
  try {
    DecodePNG(c.file, target);
    FAIL() << "decoded";
  } catch (const EInvalidGraphic& e) {  // EPNGReadError, or the too-short data's refusal
    EXPECT_STREQ(e.what(), c.message);
  }
  EXPECT_EQ(target.Width(), 3);
  EXPECT_EQ(target.PixelFormat(), TPixelFormat::pf4bit);
}

const Bytes kDeflated = Deflate(kGreyRows);

INSTANTIATE_TEST_SUITE_P(
    Png, PngRefusals,
    ::testing::Values(
        RefusalCase{"NotASignature", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}, "Not PNG Image"},
        RefusalCase{"Empty", Bytes{}, "Not PNG Image"},
        RefusalCase{"ImageDataBeforeHeader", PngFile({ImageData(), Header(), End()}), "Not PNG Image"},
        RefusalCase{"HeaderTooShort", PngFile({Chunk("IHDR", Bytes(12)), ImageData(), End()}), "Not PNG Image"},
        RefusalCase{"SecondHeader", PngFile({Header(), Header(), ImageData(), End()}), "appear two IHDR"},
        RefusalCase{"HeaderAfterImage", PngFile({Header(), ImageData(), Header(), End()}), "appear two IHDR"},
        RefusalCase{"ColourType1", PngFile({Header(8, 1), ImageData(), End()}), "Error ColorType"},
        RefusalCase{"ColourType5", PngFile({Header(8, 5), ImageData(), End()}), "Error ColorType"},
        RefusalCase{"ColourType7", PngFile({Header(8, 7), ImageData(), End()}), "Error ColorType"},
        RefusalCase{"GreyDepth3", PngFile({Header(3, 0), ImageData(), End()}), "Error Bitdepth"},
        RefusalCase{"TruecolourDepth4", PngFile({Header(4, 2), ImageData(), End()}), "Error BitDepth"},
        RefusalCase{"IndexedDepth16", PngFile({Header(16, 3), ImageData(), End()}), "Error BitDepth"},
        RefusalCase{"TruecolourAlphaDepth4", PngFile({Header(4, 6), ImageData(), End()}), "Error BitDepth"},
        RefusalCase{"GreyAlphaDepth4", PngFile({Header(4, 4), ImageData(), End()}), "not Use AlphaChannel"},
        RefusalCase{"CompressionMethod2", PngFile({Header(8, 0, 2), ImageData(), End()}), "not support Compression"},
        RefusalCase{"FilterMethod2", PngFile({Header(8, 0, 0, 2), ImageData(), End()}), "not supprt Filter"},
        RefusalCase{"InterlaceMethod2", PngFile({Header(8, 0, 0, 0, 2), ImageData(), End()}), "not interlace type"},
        RefusalCase{"ZeroWidth", PngFile({Chunk("IHDR", Ihdr(0, 2, 8, 0)), ImageData(), End()}), "Error ImageSize"},
        RefusalCase{"IndexedWithoutPalette", PngFile({Header(8, 3), ImageData(), End()}), "Palette None"},
        RefusalCase{"EmptyPalette", PngFile({Header(8, 3), Chunk("PLTE"), ImageData(), End()}), "Palette None"},
        RefusalCase{"Palette257", PngFile({Header(8, 3), Chunk("PLTE", Palette(257)), ImageData(), End()}),
                    "Palette None"},
        RefusalCase{"ChunkInsideImageData",
                    PngFile({Header(), Chunk("IDAT", Half(kDeflated, true)), Chunk("tEXt", {'a', 0, 'b'}),
                             Chunk("IDAT", Half(kDeflated, false)), End()}),
                    "not next IDAT Chunk"},
        RefusalCase{"NoImageData", PngFile({Header(), End()}), "not next IDAT Chunk"},
        RefusalCase{"CutInsideImageData", Half(GreyFile(), true), "not next IDAT Chunk"},
        RefusalCase{"LargeHeaderTinyData", PngFile({Chunk("IHDR", Ihdr(10000, 10000, 8, 2)), ImageData(), End()}),
                    "File too short for a 10000 x 10000 picture"},
        RefusalCase{"ImageDataAfterThePicture", PngFile({Header(), ImageData(), Chunk("tEXt"), ImageData(), End()}),
                    "appear two IDAT"},
        RefusalCase{"EndWithData", PngFile({Header(), ImageData(), Chunk("IEND", {0, 0, 0, 0})}), "error IEND size"},
        RefusalCase{"EndWithDataBeforeImage", PngFile({Header(), Chunk("IEND", {1})}), "error IEND size"},
        RefusalCase{"RowFilter5", PngFile({Header(), ImageData({0, 10, 20, 5, 30, 40}), End()}), "not support Filter"},
        RefusalCase{"NotDeflate", PngFile({Header(), Chunk("IDAT", Bytes(20, 0xEE)), End()}), "zlib error"},
        RefusalCase{"StreamEndsBeforeThePicture", PngFile({Header(), ImageData({0, 10, 20}), End()}),
                    "not next IDAT Chunk"}),
    [](const auto& info) { return std::string(info.param.name); });

struct AcceptedCase {
  const char* name;
  Bytes file;
};
void PrintTo(const AcceptedCase& c, std::ostream* os) { *os << c.name; }

class PngAccepted : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(PngAccepted, DecodeTheGreyPicture) {
  TBitmap target(9, 9, TPixelFormat::pf24bit);
  DecodePNG(GetParam().file, target);
  ASSERT_EQ(target.PixelFormat(), TPixelFormat::pf8bit);
  ASSERT_EQ(target.Width(), 2);
  ASSERT_EQ(target.Height(), 2);
  EXPECT_EQ(target.Palette().size(), 256u);
  EXPECT_EQ(target.GetIndex(0, 0), 10u);
  EXPECT_EQ(target.GetIndex(1, 0), 20u);
  EXPECT_EQ(target.GetIndex(0, 1), 30u);
  EXPECT_EQ(target.GetIndex(1, 1), 40u);
}

Bytes OneByteImageChunks() {
  std::vector<TBuiltChunk> chunks{Header()};
  for (std::uint8_t b : kDeflated) chunks.push_back(Chunk("IDAT", {b}));
  chunks.push_back(End());
  return PngFile(chunks);
}

Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

INSTANTIATE_TEST_SUITE_P(
    Png, PngAccepted,
    ::testing::Values(
        AcceptedCase{"Plain", GreyFile()},
        AcceptedCase{"EveryCrcWrong", PngFile({Header(), ImageData(), End()}, true)},
        AcceptedCase{"CompressionAndFilterMethod1", PngFile({Header(8, 0, 1, 1), ImageData(), End()})},
        AcceptedCase{"OneByteImageDataChunks", OneByteImageChunks()},
        AcceptedCase{"OtherChunksSkipped",
                     GreyFile({Chunk("tRNS", {0, 10}), Chunk("gAMA", {0, 0, 0, 1}), Chunk("PLTE", Palette(3)),
                               Chunk("zzZz", Bytes(5, 1)), Chunk("bKGD", {9})})},
        AcceptedCase{"NoEnd", PngFile({Header(), ImageData()})},
        AcceptedCase{"ChunksAfterTheEnd", Concat(GreyFile(), PngFile({Chunk("IDAT", {1, 2})}))}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pxv
