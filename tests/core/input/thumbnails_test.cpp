// The list viewer's cells without windows: where a picture lies in its cell,
// what a file that fails gives, and the builder's order and cancelling.
#include "input/thumbnails.h"

#include <QImage>
#include <atomic>
#include <climits>

#include <zlib.h>

#include "formats/jpeg_writer.h"
#include "formats/png_writer.h"
#include "input/grey_palette.h"
#include "input/loader.h"
#include "input/thumbnail_builder.h"
#include "platform/stretch.h"
#include "support/temp_folder.h"

namespace pxv {
namespace {

TEST(ThumbnailPlace, LongSideIs128AndTheShortOneCentred) {
  struct Case { int Width, Height; TRect Place; };
  const Case cases[] = {
      {1000, 250, Rect(0, 48, 128, 80)},   {100, 200, Rect(32, 0, 96, 128)}, {128, 128, Rect(0, 0, 128, 128)},
      {1, 1, Rect(0, 0, 128, 128)},        {100000, 1, Rect(0, 64, 128, 64)},
      {INT_MAX, INT_MAX - 1, Rect(0, 0, 128, 127)},  // 64-bit products
      {0, 10, TRect{}},
  };
  for (const Case& c : cases) {
    const TRect place = ThumbnailPlace(c.Width, c.Height);
    EXPECT_EQ(place.Left, c.Place.Left) << c.Width << "x" << c.Height;
    EXPECT_EQ(place.Top, c.Place.Top) << c.Width << "x" << c.Height;
    EXPECT_EQ(place.Right, c.Place.Right) << c.Width << "x" << c.Height;
    EXPECT_EQ(place.Bottom, c.Place.Bottom) << c.Width << "x" << c.Height;
  }
}

TEST(ListViewerPicture, ExtensionsOfTheList) {
  for (const char* shown : {"a.png", "b.JPG", "c.Bmp", "d.kvz"}) EXPECT_TRUE(IsListViewerPicture(shown)) << shown;
  for (const char* not_shown : {"a.jpeg", "a.jpe", "a.gif", "a.mag", "png", "a.png.txt"})
    EXPECT_FALSE(IsListViewerPicture(not_shown)) << not_shown;
}

class ThumbnailFilesTest : public TempFolderTest {
 protected:
  std::string Picture(const std::string& name, int width, int height) {
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(Qt::white);
    image.save(QString::fromStdString(PathOf(name)), "BMP");
    return PathOf(name);
  }
};

TEST_F(ThumbnailFilesTest, CellOfAPictureAndOfAFailure) {
  const TThumbnail good = MakeThumbnail(Picture("a.bmp", 200, 100), nullptr);
  EXPECT_TRUE(good.Error.empty());
  EXPECT_EQ(good.Place.Top, 32);
  EXPECT_EQ(good.Cell.GetPixel(5, 40), clWhite);
  EXPECT_EQ(good.Cell.GetPixel(5, 10), clBlack);
  WriteText(PathOf("b.png"), "damaged");
  const TThumbnail bad = MakeThumbnail(PathOf("b.png"), nullptr);
  EXPECT_EQ(bad.Error, "Not PNG Image");
  EXPECT_TRUE(bad.Place.Right == bad.Place.Left);
  EXPECT_EQ(bad.Cell.Width(), 128);
  const TThumbnail missing = MakeThumbnail(PathOf("gone.bmp"), nullptr);
  EXPECT_TRUE(missing.Error.empty());
}

TEST_F(ThumbnailFilesTest, AJpegCellComesFromTheSmallestScaleAndStaysCloseToTheWholePicture) {
  // A smooth 1200 × 900 photograph-like picture: decoded at 1/8 (150 × 113),
  // not whole.
  TBitmap source(1200, 900, TPixelFormat::pf24bit);
  for (int y = 0; y < 900; ++y)
    for (int x = 0; x < 1200; ++x) {
      std::uint8_t* p = source.ScanLine(y) + 3 * x;
      p[0] = std::uint8_t(x / 5), p[1] = std::uint8_t(y / 4), p[2] = std::uint8_t(128 + (x - y) / 10);
    }
  TMemoryStream bytes;
  WriteJPEG(source, bytes, 90);
  WriteText(PathOf("p.jpg"), std::string(bytes.Bytes().begin(), bytes.Bytes().end()));

  const TThumbnail cell = MakeThumbnail(PathOf("p.jpg"), nullptr);
  ASSERT_TRUE(cell.Error.empty()) << cell.Error;
  EXPECT_EQ(cell.Place, ThumbnailPlace(1200, 900));
  TBitmap whole;
  ASSERT_TRUE(LoadByExtension(PathOf("p.jpg"), whole, {}));
  TBitmap wholeCell(kThumbnailSize, kThumbnailSize, TPixelFormat::pf24bit);
  StretchNearest(whole, Rect(0, 0, whole.Width(), whole.Height()), wholeCell, cell.Place);
  int largest = 0;
  for (int y = 0; y < kThumbnailSize; ++y)
    for (int i = 0; i < 3 * kThumbnailSize; ++i)
      largest = std::max(largest, std::abs(cell.Cell.ScanLine(y)[i] - wholeCell.ScanLine(y)[i]));
  EXPECT_LE(largest, 6);
}

TEST_F(ThumbnailFilesTest, APictureOverTheAutomaticBudgetGivesACellWithItsError) {
  // 9000 × 8000 is 72 M pixels: over the cells' 64 M, within any machine's whole budget.
  TBitmap wide(9000, 1, TPixelFormat::pf8bit);
  wide.SetPalette(GreyPalette(256));
  TMemoryStream bytes;
  WritePNG(wide, bytes, 1);
  std::string png(bytes.Bytes().begin(), bytes.Bytes().end());
  png[22] = char(0x1F), png[23] = char(0x40);  // IHDR height 8000, and its CRC again
  const auto* ihdr = reinterpret_cast<const Bytef*>(png.data() + 12);
  const auto crc = std::uint32_t(crc32(0, ihdr, 17));
  for (int i = 0; i < 4; ++i) png[std::size_t(29 + i)] = char(crc >> (24 - 8 * i));
  WriteText(PathOf("big.png"), png);
  const TThumbnail cell = MakeThumbnail(PathOf("big.png"), nullptr);
  EXPECT_NE(cell.Error.find("9000 x 8000"), std::string::npos) << cell.Error;
  EXPECT_TRUE(cell.Place.IsEmpty());
}

TEST_F(ThumbnailFilesTest, BuilderHandsOutEveryCellOnceAndCancelsCleanly) {
  std::vector<std::string> paths;
  for (int i = 0; i < 12; ++i) paths.push_back(Picture("p" + std::to_string(i) + ".bmp", 300 + i, 50));
  std::atomic<int> ready{0};
  {
    TThumbnailBuilder builder(paths, nullptr, [&] { ++ready; });
    for (std::size_t i = 0; i < paths.size();) {
      if (std::optional<TThumbnail> cell = builder.Take(i)) {
        EXPECT_FALSE(builder.Take(i).has_value());
        ++i;
      }
    }
  }
  EXPECT_EQ(ready.load(), 12);
  // Destroyed at once: the files not yet started are left alone.
  { TThumbnailBuilder cancelled(paths, nullptr, [] {}); }
}

}  // namespace
}  // namespace pxv
