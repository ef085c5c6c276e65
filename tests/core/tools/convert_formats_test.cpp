// Every format to every format, and --info.
#include <gtest/gtest.h>

#include "convert_process.h"
#include "test_pictures.h"

namespace pxv::test {
namespace {

namespace fs = std::filesystem;

const char* const kFormatWords[] = {"bmp", "jpeg", "png", "mag"};
const char* const kExtensions[] = {".BMP", ".JPG", ".PNG", ".MAG"};
constexpr int kJPEG = 1, kMAG = 3;

struct TFormatPair {
  TPictureKind Kind;
  int Source;
  int Target;
};

std::string KindName(TPictureKind kind) {
  switch (kind) {
    case TPictureKind::TrueColour: return "TrueColour";
    case TPictureKind::Palette256: return "Palette256";
    case TPictureKind::Palette16: return "Palette16";
    case TPictureKind::Mono: return "Mono";
  }
  return "";
}

class EveryFormatToEveryFormat : public testing::TestWithParam<TFormatPair> {};

TEST_P(EveryFormatToEveryFormat, KeepsThePicture) {
  const TFormatPair pair = GetParam();
  TTempFolder folder;
  fs::create_directory(folder / "out");
  const fs::path source = SavePicture(MakePicture(pair.Kind), folder / "picture", pair.Source);
  const TBitmap decodedSource = LoadPicture(source);

  const TRunResult run = RunConvert(folder.Root(), {"--plugins", MagPlugInFolder().string(), "--to",
                                                    kFormatWords[pair.Target], "--quality", "95", "--out",
                                                    "out", source.filename().string()});
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
  const fs::path target = folder / "out" / (std::string("picture") + kExtensions[pair.Target]);
  ASSERT_TRUE(fs::exists(target));
  const TBitmap converted = LoadPicture(target);

  EXPECT_EQ(converted.Height(), decodedSource.Height());
  if (pair.Target == kMAG) {
    // MAG widens rows to whole flag bytes; the added columns are not compared.
    EXPECT_GE(converted.Width(), decodedSource.Width());
    EXPECT_LT(converted.Width(), decodedSource.Width() + 8);
  } else {
    EXPECT_EQ(converted.Width(), decodedSource.Width());
  }
  const bool lossy = pair.Target == kJPEG ||
                     (pair.Target == kMAG && !IsPaletteFormat(decodedSource.PixelFormat()));
  if (!lossy) {
    EXPECT_EQ(LargestChannelDifference(decodedSource, converted), 0);
  } else if (pair.Target == kJPEG) {
    EXPECT_LE(MeanChannelDifference(decodedSource, converted), 16.0);
  }
}

std::vector<TFormatPair> AllPairs() {
  std::vector<TFormatPair> pairs;
  for (TPictureKind kind :
       {TPictureKind::TrueColour, TPictureKind::Palette256, TPictureKind::Palette16, TPictureKind::Mono})
    for (int source = 0; source < 4; ++source)
      for (int target = 0; target < 4; ++target) pairs.push_back({kind, source, target});
  return pairs;
}

INSTANTIATE_TEST_SUITE_P(Pictures, EveryFormatToEveryFormat, testing::ValuesIn(AllPairs()),
                         [](const auto& info) {
                           return KindName(info.param.Kind) + "_" + kFormatWords[info.param.Source] + "_to_" +
                                  kFormatWords[info.param.Target];
                         });

TEST(ConvertInfo, PrintsTheImageInformationLines) {
  TTempFolder folder;
  SavePicture(MakePicture(TPictureKind::Palette16), folder / "small", 0);
  SavePicture(MakePicture(TPictureKind::TrueColour), folder / "photo", kJPEG);
  fs::copy_file(folder / "photo.JPG", folder / "photo.jpeg");
  const TRunResult run = RunConvert(folder.Root(), {"--info", "small.BMP", "photo.JPG", "photo.jpeg"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out,
            "画像名: small.BMP\nサイズ: 9x3\n色数: 4Bit/16色\nデータ情報: ○：ＭＳ・ビットマップフォーマット\n"
            "\n画像名: photo.JPG\nサイズ: 13x7\n色数: 24Bit/1677万色\nデータ情報: ×：ジェイペグフォーマット\n"
            "\n画像名: photo.jpeg\nサイズ: 13x7\n色数: 24Bit/1677万色\nデータ情報: \n");
  // --info writes nothing.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Root()), fs::directory_iterator()), 3);
}

TEST(ConvertInfo, ReportsFilesWithoutPicture) {
  TTempFolder folder;
  SavePicture(MakePicture(TPictureKind::Mono), folder / "mono", 2);
  const TRunResult run = RunConvert(folder.Root(), {"-i", "missing.png", "mono.PNG"});
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err, "missing.png: file not found\npixvane-convert: 1 of 2 files failed\n");
  EXPECT_NE(run.Out.find("色数: 2Bit/2色"), std::string::npos);
}

}  // namespace
}  // namespace pxv::test
