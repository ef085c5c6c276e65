#include "input/loader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "colour/pxdib_errors.h"
#include "input/jpeg_decoder.h"
#include "input/plugin_host.h"
#include "input/png_decoder.h"
#include "support/temp_folder.h"

namespace pxv {
namespace {

namespace fs = std::filesystem;

const std::string kJpegFixture = std::string(PIXVANE_TEST_DATA) + "/jpeg/colour.jpg";
const std::string kPngFixture = std::string(PIXVANE_TEST_DATA) + "/pngsuite/basn0g08.png";
const std::string kBmpFixture = std::string(PIXVANE_TEST_DATA) + "/bmpsuite/g/pal4.bmp";
const std::string kGifData = "GIF89ax";  // what the test GIF plug-ins decode, 2 x 1 pixels

class LoaderTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    plugIns_.LoadPlugIns(PIXVANE_BINARY_DIR "/tests/plugins/spi/Dual*.SPI");
    context_.PlugIns = &plugIns_;
    context_.RedrawView = [this] { ++redraws_; };
  }

  std::string Place(const std::string& name, const std::string& source) {
    fs::create_directories(fs::path(PathOf(name)).parent_path());
    fs::copy_file(source, PathOf(name));
    return PathOf(name);
  }
  std::string PlaceText(const std::string& name, const std::string& text) {
    fs::create_directories(fs::path(PathOf(name)).parent_path());
    WriteText(PathOf(name), text);
    return PathOf(name);
  }

  TSpiPlugIn plugIns_;
  TLoadContext context_;
  int redraws_ = 0;
  // What every test starts from: a picture no decoder produces.
  TBitmap target_{7, 3, TPixelFormat::pf4bit};

  void ExpectUnchanged() const {
    EXPECT_EQ(target_.Width(), 7);
    EXPECT_EQ(target_.Height(), 3);
    EXPECT_EQ(target_.PixelFormat(), TPixelFormat::pf4bit);
  }
};

struct RouteCase {
  const char* name;
  const char* fileName;
  enum { kJpeg, kPng, kBmp, kGif } content;
  int width;  // of the loaded picture, 0 when the target stays as it was
};
void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

class LoaderRoutes : public LoaderTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(LoaderRoutes, ChooseTheDecoderByTheLowerCasedExtension) {
  const RouteCase& c = GetParam();
  const std::string path = c.content == RouteCase::kJpeg  ? Place(c.fileName, kJpegFixture)
                           : c.content == RouteCase::kPng ? Place(c.fileName, kPngFixture)
                           : c.content == RouteCase::kBmp ? Place(c.fileName, kBmpFixture)
                                                          : PlaceText(c.fileName, kGifData);
  EXPECT_EQ(LoadByExtension(path, target_, context_), c.width != 0);
  EXPECT_EQ(redraws_, 1);
  if (c.width == 0)
    ExpectUnchanged();
  else
    EXPECT_EQ(target_.Width(), c.width);
}

INSTANTIATE_TEST_SUITE_P(
    Loader, LoaderRoutes,
    ::testing::Values(RouteCase{"UpperCaseJpg", "a.JPG", RouteCase::kJpeg, 32},
                      RouteCase{"Jpeg", "a.jpeg", RouteCase::kJpeg, 32},
                      RouteCase{"Jpe", "a.Jpe", RouteCase::kJpeg, 32},
                      RouteCase{"JfifGoesToThePlugIns", "a.jfif", RouteCase::kJpeg, 0},
                      RouteCase{"Png", "b.PNG", RouteCase::kPng, 32},
                      RouteCase{"Bmp", "g.Bmp", RouteCase::kBmp, 127},
                      RouteCase{"GifGoesToThePlugIns", "c.gif", RouteCase::kGif, 2},
                      RouteCase{"MipPackage", "d.mip", RouteCase::kGif, 0},
                      RouteCase{"NoExtensionGoesToThePlugIns", "picture", RouteCase::kGif, 2},
                      RouteCase{"DotInTheFolderOnly", "folder.png/picture", RouteCase::kGif, 2},
                      RouteCase{"MagGoesToThePlugIns", "e.mag", RouteCase::kGif, 2},
                      RouteCase{"KvzGoesToThePlugIns", "f.kvz", RouteCase::kGif, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoaderTest, AMissingFileLoadsNothingAndStillRedraws) {
  EXPECT_FALSE(LoadByExtension(PathOf("gone.png"), target_, context_));
  fs::create_directory(PathOf("folder.jpg"));
  EXPECT_FALSE(LoadByExtension(PathOf("folder.jpg"), target_, context_));
  EXPECT_EQ(redraws_, 2);
  ExpectUnchanged();
}

TEST_F(LoaderTest, WithoutPlugInsOtherFormatsLoadNothing) {
  context_.PlugIns = nullptr;
  EXPECT_FALSE(LoadByExtension(PlaceText("picture", kGifData), target_, context_));
  EXPECT_EQ(redraws_, 1);
  ExpectUnchanged();
}

TEST_F(LoaderTest, ADecoderFailurePropagatesWithoutTheRedraw) {
  EXPECT_THROW(LoadByExtension(PlaceText("bad.png", "not a png at all"), target_, context_), EPNGReadError);
  EXPECT_THROW(LoadByExtension(PlaceText("bad.jpg", "not a jpeg at all"), target_, context_), EJPEGReadError);
  EXPECT_THROW(LoadByExtension(PlaceText("bad.bmp", "not a bitmap at all"), target_, context_), EPxDIBError);
  EXPECT_EQ(redraws_, 0);
  ExpectUnchanged();
}

TEST_F(LoaderTest, TheTargetKeepsWhatItsDecoderProduced) {
  ASSERT_TRUE(LoadByExtension(Place("grey.jpg", std::string(PIXVANE_TEST_DATA) + "/jpeg/grey.jpg"), target_, context_));
  EXPECT_EQ(target_.PixelFormat(), TPixelFormat::pf8bit);
  ASSERT_TRUE(LoadByExtension(Place("p.png", std::string(PIXVANE_TEST_DATA) + "/pngsuite/basn3p02.png"), target_, context_));
  EXPECT_EQ(target_.PixelFormat(), TPixelFormat::pf4bit);
  ASSERT_TRUE(LoadByExtension(PlaceText("gif", kGifData), target_, context_));
  EXPECT_EQ(target_.PixelFormat(), TPixelFormat::pf24bit);
  ASSERT_TRUE(LoadByExtension(Place("p.bmp", std::string(PIXVANE_TEST_DATA) + "/bmpsuite/g/pal8.bmp"), target_, context_));
  EXPECT_EQ(target_.PixelFormat(), TPixelFormat::pf8bit);
  EXPECT_EQ(target_.Height(), 64);
  EXPECT_EQ(target_.Palette().size(), 252u);
}

}  // namespace
}  // namespace pxv
