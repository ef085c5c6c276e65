// The list viewer's cells without windows: where a picture lies in its cell,
// what a file that fails gives, and the builder's order and cancelling.
#include "input/thumbnails.h"

#include <QImage>
#include <atomic>
#include <climits>

#include "input/thumbnail_builder.h"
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
