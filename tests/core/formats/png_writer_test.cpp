#include "formats/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <set>

#include "platform/parallel.h"
#include "support/pictures.h"
#include "written_files.h"

namespace pxv {
namespace {

std::vector<std::uint8_t> Inflate(const std::vector<test::PNGChunk>& chunks) {
  std::vector<std::uint8_t> compressed;
  for (const auto& c : chunks)
    if (c.type == "IDAT") compressed.insert(compressed.end(), c.data.begin(), c.data.end());
  z_stream z{};
  inflateInit(&z);
  std::vector<std::uint8_t> out(1 << 20);
  std::vector<std::uint8_t> all;
  z.next_in = compressed.data();
  z.avail_in = uInt(compressed.size());
  int result = Z_OK;
  while (result == Z_OK) {
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    result = inflate(&z, Z_NO_FLUSH);
    all.insert(all.end(), out.data(), z.next_out);
  }
  inflateEnd(&z);
  EXPECT_EQ(result, Z_STREAM_END);
  return all;
}

std::vector<std::uint8_t> Written(const TBitmap& picture, int level) {
  TMemoryStream out;
  WritePNG(picture, out, level);
  return out.Bytes();
}

struct DepthLevel {
  TPixelFormat format;
  int level;
  const char* name;
  friend void PrintTo(const DepthLevel& d, std::ostream* os) { *os << d.name; }
};

class PNGAtEveryDepthAndLevel : public testing::TestWithParam<DepthLevel> {};

TEST_P(PNGAtEveryDepthAndLevel, IndependentReadersAcceptTheFileAndSeeThePixels) {
  // 61 columns leave the last byte of sub-byte rows partly used.
  const TBitmap picture = test::PatternPicture(61, 37, GetParam().format);
  const auto file = Written(picture, GetParam().level);

  int width = 0, height = 0;
  EXPECT_EQ(test::DecodeWithLibpng(file, width, height), test::PixelColours(picture));
  EXPECT_EQ(width, 61);
  EXPECT_EQ(height, 37);

  test::TTempFolder folder;
  test::WriteBytes(folder.Path("p.png"), file);
  EXPECT_EQ(test::RunQuietly("pngcheck -q " + folder.Path("p.png")), 0);
}

TEST_P(PNGAtEveryDepthAndLevel, HasTheChunkLayoutOfTheWriter) {
  const TBitmap picture = test::PatternPicture(61, 37, GetParam().format);
  const auto file = Written(picture, GetParam().level);
  ASSERT_EQ(std::memcmp(file.data(), "\x89PNG\r\n\x1a\n", 8), 0);
  const auto chunks = test::PNGChunks(file);
  const bool indexed = picture.BitCount() != 24;

  std::vector<std::string> types;
  for (const auto& c : chunks) {
    EXPECT_TRUE(c.crcGood) << c.type;
    if (types.empty() || types.back() != c.type) types.push_back(c.type);
  }
  const std::vector<std::string> expected =
      indexed ? std::vector<std::string>{"IHDR", "PLTE", "IDAT", "IEND"}
              : std::vector<std::string>{"IHDR", "IDAT", "IEND"};
  EXPECT_EQ(types, expected);

  const auto& ihdr = chunks[0].data;
  ASSERT_EQ(ihdr.size(), 13u);
  EXPECT_EQ(ihdr[8], indexed ? picture.BitCount() : 8);
  EXPECT_EQ(ihdr[9], indexed ? 3 : 2);
  EXPECT_EQ(ihdr[10] | ihdr[11] | ihdr[12], 0);
  if (indexed) {
    EXPECT_EQ(chunks[1].data.size(), 3u * picture.Palette().size());
  }

  // Filter byte 0 before every row; truecolour bytes in red, green, blue order.
  const auto raw = Inflate(chunks);
  const std::size_t rowBytes = (61u * picture.BitCount() + 7) / 8;
  ASSERT_EQ(raw.size(), 37 * (1 + rowBytes));
  for (int y = 0; y < 37; ++y) {
    const std::uint8_t* row = &raw[y * (1 + rowBytes)];
    EXPECT_EQ(row[0], 0) << "row " << y;
    const std::uint8_t* source = picture.ScanLine(y);
    if (!indexed) {
      EXPECT_EQ(row[1], source[2]);
      EXPECT_EQ(row[3], source[0]);
    } else {
      EXPECT_EQ(std::memcmp(row + 1, source, rowBytes), 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Writer, PNGAtEveryDepthAndLevel,
    testing::Values(DepthLevel{TPixelFormat::pf1bit, 1, "OneBitFast"},
                    DepthLevel{TPixelFormat::pf1bit, 9, "OneBitBest"},
                    DepthLevel{TPixelFormat::pf4bit, -1, "FourBitDefault"},
                    DepthLevel{TPixelFormat::pf4bit, 9, "FourBitBest"},
                    DepthLevel{TPixelFormat::pf8bit, 1, "EightBitFast"},
                    DepthLevel{TPixelFormat::pf8bit, -1, "EightBitDefault"},
                    DepthLevel{TPixelFormat::pf24bit, 1, "TruecolourFast"},
                    DepthLevel{TPixelFormat::pf24bit, -1, "TruecolourDefault"},
                    DepthLevel{TPixelFormat::pf24bit, 9, "TruecolourBest"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PNGWriter, SplitsTheStreamIntoFullIDATChunksAndOneSmallerLast) {
  // Noise does not compress, so 200 x 200 x 3 bytes need several chunks.
  const auto chunks = test::PNGChunks(Written(test::Noise(200, 200, 7), 1));
  std::vector<std::size_t> sizes;
  for (const auto& c : chunks)
    if (c.type == "IDAT") sizes.push_back(c.data.size());
  ASSERT_GE(sizes.size(), 4u);
  for (std::size_t i = 0; i + 1 < sizes.size(); ++i) EXPECT_EQ(sizes[i], 32768u);
  EXPECT_GT(sizes.back(), 0u);
  EXPECT_LT(sizes.back(), 32768u);
}

TEST(PNGWriter, KeepsAOneBitPictureAtOneBitWithItsTwoEntries) {
  TBitmap picture(9, 3, TPixelFormat::pf1bit);
  const TRGBQuad two[2] = {QuadOf(RGB(10, 20, 30)), QuadOf(RGB(200, 100, 50))};
  picture.SetPalette(two);
  picture.SetIndex(8, 2, 1);
  const auto chunks = test::PNGChunks(Written(picture, -1));
  EXPECT_EQ(chunks[0].data[8], 1);
  EXPECT_EQ(chunks[1].data, (std::vector<std::uint8_t>{10, 20, 30, 200, 100, 50}));
}

TEST(PNGWriter, CutsAPaletteLongerThanTheDepthCanAddress) {
  TBitmap picture = test::PatternPicture(8, 8, TPixelFormat::pf4bit);
  std::vector<TRGBQuad> big(256, QuadOf(RGB(1, 2, 3)));
  picture.SetPalette(big);
  const auto file = Written(picture, -1);
  EXPECT_EQ(test::PNGChunks(file)[1].data.size(), 16u * 3);
  test::TTempFolder folder;
  test::WriteBytes(folder.Path("p.png"), file);
  EXPECT_EQ(test::RunQuietly("pngcheck -q " + folder.Path("p.png")), 0);
}

struct WriterError {
  const char* name;
  TBitmap picture;
  int level;
  const char* message;
  friend void PrintTo(const WriterError& e, std::ostream* os) { *os << e.name; }
};

class PNGWriterRefuses : public testing::TestWithParam<WriterError> {};

TEST_P(PNGWriterRefuses, WithItsOwnMessage) {
  TMemoryStream out;
  try {
    WritePNG(GetParam().picture, out, GetParam().level);
    FAIL() << "no error";
  } catch (const EPNGError& e) {
    EXPECT_STREQ(e.what(), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Writer, PNGWriterRefuses,
    testing::Values(WriterError{"FifteenBit", TBitmap(4, 4, TPixelFormat::pf15bit), -1, "not support BitCount"},
                    WriterError{"SixteenBit", TBitmap(4, 4, TPixelFormat::pf16bit), -1, "not support BitCount"},
                    WriterError{"ThirtyTwoBit", TBitmap(4, 4, TPixelFormat::pf32bit), -1, "not support BitCount"},
                    WriterError{"Device", TBitmap(4, 4, TPixelFormat::pfDevice), -1, "not support BitCount"},
                    WriterError{"NoPalette", TBitmap(4, 4, TPixelFormat::pf8bit), -1, "no colortable"},
                    WriterError{"EmptyWidth", TBitmap(0, 4, TPixelFormat::pf24bit), -1, "Empty Image"},
                    WriterError{"EmptyHeight", TBitmap(4, 0, TPixelFormat::pf24bit), -1, "Empty Image"},
                    WriterError{"BadLevel", TBitmap(4, 4, TPixelFormat::pf24bit), 42, "Zlib error"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PNGWriter, PassesOnTheStreamsError) {
  test::TFailingStream out(40000);
  EXPECT_THROW(WritePNG(test::Noise(300, 300, 7), out, 1), EWriteError);
}

TEST(PNGZlibLevel, FollowsTheCompressionList) {
  EXPECT_EQ(PNGZlibLevel(0), -1);
  EXPECT_EQ(PNGZlibLevel(1), 1);
  EXPECT_EQ(PNGZlibLevel(2), 9);
  EXPECT_EQ(PNGZlibLevel(-1), -1);
  EXPECT_EQ(PNGZlibLevel(3), -1);
}

}  // namespace
}  // namespace pxv

namespace pxv {
namespace {

// Smooth gradients with a little noise compress as photographs do.
TBitmap PhotographLike(int width, int height, TPixelFormat format) {
  TBitmap picture(width, height, TPixelFormat::pf24bit);
  std::uint32_t state = 11;
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = picture.ScanLine(y);
    for (int x = 0; x < width; ++x) {
      const int noise = int((state = state * 1103515245 + 12345) >> 28);
      row[3 * x] = std::uint8_t((x + noise) & 0xFF);
      row[3 * x + 1] = std::uint8_t((y / 2 + noise) & 0xFF);
      row[3 * x + 2] = std::uint8_t(((x + y) / 3) & 0xFF);
    }
  }
  if (format != TPixelFormat::pf24bit) picture.SetPixelFormat(format);
  return picture;
}

std::size_t IDATBytes(const std::vector<std::uint8_t>& file) {
  std::size_t size = 0;
  for (const auto& c : test::PNGChunks(file))
    if (c.type == "IDAT") size += c.data.size();
  return size;
}

// What one deflate over the whole stream gives, the writer's road for small pictures.
std::size_t SingleStreamSize(const TBitmap& picture, int level) {
  const auto file = Written(picture, level);
  std::vector<std::uint8_t> raw = Inflate(test::PNGChunks(file));
  uLongf size = compressBound(uLong(raw.size()));
  std::vector<std::uint8_t> packed(size);
  EXPECT_EQ(compress2(packed.data(), &size, raw.data(), uLong(raw.size()), level), Z_OK);
  return size;
}

class LargePNG : public testing::TestWithParam<DepthLevel> {};

TEST_P(LargePNG, CompressedInBlocksReadsBackAndDoesNotDependOnThreads) {
  // 1601 x 700 truecolour is 3.4 MB of rows: many blocks, rows cut by block edges.
  const TBitmap picture = PhotographLike(1601, 700, GetParam().format);
  SetPoolThreads(1);
  const auto one = Written(picture, GetParam().level);
  SetPoolThreads(2);
  EXPECT_EQ(Written(picture, GetParam().level), one);
  SetPoolThreads(15);
  EXPECT_EQ(Written(picture, GetParam().level), one);
  SetPoolThreads(PoolThreads());

  int width = 0, height = 0;
  EXPECT_EQ(test::DecodeWithLibpng(one, width, height), test::PixelColours(picture));
  test::TTempFolder folder;
  test::WriteBytes(folder.Path("p.png"), one);
  EXPECT_EQ(test::RunQuietly("pngcheck -q " + folder.Path("p.png")), 0);

  const auto chunks = test::PNGChunks(one);
  for (std::size_t i = 2; i + 2 < chunks.size(); ++i)
    if (chunks[i].type == "IDAT" && chunks[i + 1].type == "IDAT") EXPECT_EQ(chunks[i].data.size(), 32768u);
  EXPECT_LE(double(IDATBytes(one)), 1.005 * double(SingleStreamSize(picture, GetParam().level)));
}

INSTANTIATE_TEST_SUITE_P(
    Writer, LargePNG,
    testing::Values(DepthLevel{TPixelFormat::pf24bit, 1, "TruecolourFast"},
                    DepthLevel{TPixelFormat::pf24bit, -1, "TruecolourDefault"},
                    DepthLevel{TPixelFormat::pf24bit, 9, "TruecolourBest"},
                    DepthLevel{TPixelFormat::pf8bit, -1, "EightBitDefault"},
                    DepthLevel{TPixelFormat::pf4bit, 9, "FourBitBest"},
                    DepthLevel{TPixelFormat::pf1bit, 1, "OneBitFast"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pxv

namespace pxv {
namespace {

std::vector<std::uint8_t> WrittenAdaptive(const TBitmap& picture) {
  TMemoryStream out;
  WritePNG(picture, out, -1, TPNGFilter::Adaptive);
  return out.Bytes();
}

// The signed magnitudes of a row filtered by type (1 Sub, 2 Up, 3 Average,
// 4 Paeth, 0 None), from the RGB rows as PNG defines the filters.
std::uint64_t FilteredMagnitudes(int type, const std::vector<std::uint8_t>& row, const std::vector<std::uint8_t>* above) {
  std::uint64_t sum = 0;
  for (std::size_t i = 0; i < row.size(); ++i) {
    const int a = i >= 3 ? row[i - 3] : 0, b = above ? (*above)[i] : 0, c = i >= 3 && above ? (*above)[i - 3] : 0;
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    const int paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
    const int predictions[5] = {0, a, b, (a + b) / 2, paeth};
    const auto v = std::uint8_t(row[i] - predictions[type]);
    sum += v < 128 ? v : 256 - v;
  }
  return sum;
}

TEST(AdaptivePNG, EachRowTakesTheFirstFilterOfLeastMagnitudes) {
  // A picture of rows that favour different filters: gradients, flat runs, noise.
  TBitmap picture = PhotographLike(97, 60, TPixelFormat::pf24bit);
  const TBitmap noise = test::Noise(97, 20, 7);
  for (int y = 0; y < 20; ++y) std::memcpy(picture.ScanLine(40 + y), noise.ScanLine(y), 3 * 97);
  for (int y = 10; y < 15; ++y) std::memset(picture.ScanLine(y), 200, 3 * 97);
  const std::vector<std::uint8_t> data = Inflate(test::PNGChunks(WrittenAdaptive(picture)));
  ASSERT_EQ(data.size(), 60u * (1 + 3 * 97));
  std::vector<std::uint8_t> above;
  std::set<int> seen;
  for (int y = 0; y < 60; ++y) {
    std::vector<std::uint8_t> row(3 * 97);
    for (int x = 0; x < 97; ++x)
      for (int c = 0; c < 3; ++c) row[std::size_t(3 * x + c)] = picture.ScanLine(y)[3 * x + 2 - c];
    const int chosen = data[std::size_t(y) * (1 + 3 * 97)];
    ASSERT_LT(chosen, 5);
    seen.insert(chosen);
    const std::uint64_t least = FilteredMagnitudes(chosen, row, y > 0 ? &above : nullptr);
    for (int type = 0; type < 5; ++type) {
      const std::uint64_t other = FilteredMagnitudes(type, row, y > 0 ? &above : nullptr);
      EXPECT_TRUE(other > least || (other == least && type >= chosen)) << "row " << y << " type " << type;
    }
    above = row;
  }
  EXPECT_GE(seen.size(), 3u);
}

TEST(AdaptivePNG, DecodesToThePixelsAndDoesNotDependOnThreads) {
  // Small (one deflate) and large (blocks, rows cut by block edges) pictures.
  for (const TBitmap& picture : {PhotographLike(61, 37, TPixelFormat::pf24bit), PhotographLike(1601, 700, TPixelFormat::pf24bit)}) {
    SetPoolThreads(1);
    const auto one = WrittenAdaptive(picture);
    SetPoolThreads(2);
    EXPECT_EQ(WrittenAdaptive(picture), one);
    SetPoolThreads(15);
    EXPECT_EQ(WrittenAdaptive(picture), one);
    SetPoolThreads(0);
    int width = 0, height = 0;
    EXPECT_EQ(test::DecodeWithLibpng(one, width, height), test::PixelColours(picture));
    EXPECT_LT(IDATBytes(one), IDATBytes(Written(picture, -1)));
  }
}

TEST(AdaptivePNG, IndexedPicturesStayUnfiltered) {
  for (TPixelFormat format : {TPixelFormat::pf8bit, TPixelFormat::pf4bit, TPixelFormat::pf1bit}) {
    const TBitmap picture = PhotographLike(61, 37, format);
    EXPECT_EQ(WrittenAdaptive(picture), Written(picture, -1));
  }
}

}  // namespace
}  // namespace pxv
