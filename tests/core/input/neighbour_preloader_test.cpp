// The neighbours decoded ahead: handed out only for the very file they came
// from, never for a file changed or damaged since, and never from a stale
// request.
#include "input/neighbour_preloader.h"

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <thread>

#include "input/loader.h"
#include "support/temp_folder.h"

namespace pxv {
namespace {

class NeighbourPreloaderTest : public TempFolderTest {
 protected:
  std::string Picture(const std::string& name, Qt::GlobalColor colour, int width = 40) {
    QImage image(width, 30, QImage::Format_RGB888);
    image.fill(colour);
    image.save(QString::fromStdString(PathOf(name)), "PNG");
    return PathOf(name);
  }
  static TBitmap Loaded(const std::string& path) {
    TBitmap picture;
    LoadByExtension(path, picture, {});
    return picture;
  }
  static std::vector<std::uint8_t> Bytes(const TBitmap& picture) {
    return {picture.Bits(), picture.Bits() + picture.DataSize()};
  }
};

TEST_F(NeighbourPreloaderTest, AReadyPictureIsTheOneALoadGivesAndIsHandedOutOnce) {
  const std::string next = Picture("b.png", Qt::red), previous = Picture("a.png", Qt::blue);
  TNeighbourPreloader preloader(nullptr);
  preloader.Preload({next, previous});
  preloader.Wait();
  for (const std::string& path : {next, previous}) {
    const std::optional<TBitmap> ready = preloader.Take(path);
    ASSERT_TRUE(ready) << path;
    EXPECT_EQ(ready->PixelFormat(), Loaded(path).PixelFormat());
    EXPECT_EQ(Bytes(*ready), Bytes(Loaded(path)));
    EXPECT_FALSE(preloader.Take(path));
  }
  EXPECT_FALSE(preloader.Take(PathOf("c.png")));
}

TEST_F(NeighbourPreloaderTest, AFileChangedOrDamagedSinceIsReadAgain) {
  const std::string path = Picture("b.png", Qt::red);
  TNeighbourPreloader preloader(nullptr);
  preloader.Preload({path});
  preloader.Wait();
  Picture("b.png", Qt::green, 41);  // the same name, another picture
  EXPECT_FALSE(preloader.Take(path));

  preloader.Preload({path});
  preloader.Wait();
  WriteText(path, "no longer a picture");
  EXPECT_FALSE(preloader.Take(path));
  TBitmap picture;
  EXPECT_ANY_THROW(LoadByExtension(path, picture, {}));  // the error comes with the step

  preloader.Preload({path});  // damaged before it was decoded: nothing kept
  preloader.Wait();
  EXPECT_FALSE(preloader.Take(path));
}

TEST_F(NeighbourPreloaderTest, StepsFasterThanDecodingKeepOnlyTheLastRequest) {
  std::vector<std::string> paths;
  for (int i = 0; i < 10; ++i) paths.push_back(Picture("p" + std::to_string(i) + ".png", Qt::yellow, 30 + i));
  TNeighbourPreloader preloader(nullptr);
  for (int i = 0; i + 1 < 10; ++i) preloader.Preload({paths[std::size_t(i)], paths[std::size_t(i + 1)]});
  preloader.Wait();
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(preloader.Take(paths[std::size_t(i)])) << i;
  const std::optional<TBitmap> last = preloader.Take(paths[9]);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->Width(), 39);
}

}  // namespace
}  // namespace pxv
