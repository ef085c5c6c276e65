#include "input/preview_loader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "formats/mag_picture.h"
#include "platform/halftone_palette.h"
#include "support/temp_folder.h"

namespace pxv {
namespace {

class PreviewLoaderTest : public TempFolderTest {};

constexpr TFitBox kBox{160, 160};

TEST_F(PreviewLoaderTest, MagFilesComeThroughTheMagCodec) {
  TBitmap source(16, 4, TPixelFormat::pf4bit);
  source.SetPalette(StandardPalette16());
  source.SetIndex(3, 1, 9);
  TMagPicture mag;
  mag.Assign(source);
  TMemoryStream bytes;
  mag.SaveToStream(bytes);
  WriteText(PathOf("p.MAG"), std::string(bytes.Bytes().begin(), bytes.Bytes().end()));

  TBitmap preview;
  ASSERT_TRUE(LoadPreview(PathOf("p.MAG"), preview, nullptr, kBox));
  EXPECT_EQ(preview.Width(), 16);
  EXPECT_EQ(preview.GetIndex(3, 1), 9u);
  EXPECT_FALSE(LoadPreview(PathOf("gone.mag"), preview, nullptr, kBox));
}

TEST_F(PreviewLoaderTest, OtherFilesComeThroughTheLoadingRoutine) {
  std::filesystem::copy_file(std::string(PIXVANE_TEST_DATA) + "/pngsuite/basn2c08.png", PathOf("p.png"));
  TBitmap preview;
  ASSERT_TRUE(LoadPreview(PathOf("p.png"), preview, nullptr, kBox));
  EXPECT_EQ(preview.PixelFormat(), TPixelFormat::pf24bit);
  EXPECT_FALSE(LoadPreview(PathOf("gone.png"), preview, nullptr, kBox));
  WriteText(PathOf("bad.jpg"), "no");
  EXPECT_ANY_THROW(LoadPreview(PathOf("bad.jpg"), preview, nullptr, kBox));
}

}  // namespace
}  // namespace pxv
