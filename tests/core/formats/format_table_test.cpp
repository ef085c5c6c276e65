#include "formats/format_table.h"

#include <gtest/gtest.h>

#include "formats/output_formats.h"
#include "formats/saver.h"
#include "input/loader.h"
#include "input/plugin_host.h"
#include "support/pictures.h"
#include "support/temp_folder.h"

namespace pxv {
namespace {

struct TDepthCase {
  const char* name;
  TPixelFormat format;
  const char* text;
};

class ColourDepthTextTest : public testing::TestWithParam<TDepthCase> {};

TEST_P(ColourDepthTextTest, NamesTheDepth) {
  EXPECT_EQ(ColourDepthText(GetParam().format), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    EveryPixelFormat, ColourDepthTextTest,
    testing::Values(TDepthCase{"OneBit", TPixelFormat::pf1bit, "2Bit/2色"},
                    TDepthCase{"FourBits", TPixelFormat::pf4bit, "4Bit/16色"},
                    TDepthCase{"EightBits", TPixelFormat::pf8bit, "8Bit/256色"},
                    TDepthCase{"FifteenBits", TPixelFormat::pf15bit, "15Bit/32768色"},
                    TDepthCase{"SixteenBits", TPixelFormat::pf16bit, "16Bit/65536色"},
                    TDepthCase{"TwentyFourBits", TPixelFormat::pf24bit, "24Bit/1677万色"},
                    TDepthCase{"ThirtyTwoBits", TPixelFormat::pf32bit, "32Bit/24億色"},
                    TDepthCase{"DisplayFormatIsEmpty", TPixelFormat::pfDevice, ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct TFormatCase {
  const char* name;
  const char* extension;
  const char* text;
};

class FormatDescriptionTest : public testing::TestWithParam<TFormatCase> {};

TEST_P(FormatDescriptionTest, GivesTheTableLine) {
  EXPECT_EQ(FormatDescription(GetParam().extension), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    KnownAndUnknown, FormatDescriptionTest,
    testing::Values(
        TFormatCase{"Bitmap", ".bmp", "○：ＭＳ・ビットマップフォーマット"},
        TFormatCase{"UpperCaseJpeg", ".JPG", "×：ジェイペグフォーマット"},
        TFormatCase{"MixedCaseMag", ".Mag", "○：ＭＡＧフォーマット"},
        TFormatCase{"Png", ".png", "○：ピングフォーマット"},
        TFormatCase{"TwoLetters", ".pi", "○：ＰＩフォーマット"},
        TFormatCase{"LastRow", ".pdt", "○：ＫＥＹ・ＰＤＴフォーマット"},
        TFormatCase{"LongJpegNameIsUnknown", ".jpeg", ""},
        TFormatCase{"WithoutDotIsUnknown", "bmp", ""},
        TFormatCase{"InitialPanelTextIsUnknown", "形式", ""},
        TFormatCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Every format the program writes is known to the image information, and its
// mark tells what saving does: ○ formats give back the very pixels, × do not.
TEST(FormatDescription, MarksWhatSavingEachOutputFormatKeeps) {
  test::TTempFolder folder;
  TSpiPlugIn plugIns;  // MAG files are read through MAG.SPI
  ASSERT_GE(plugIns.LoadPlugIns(PIXVANE_BINARY_DIR "/*.SPI"), 1);
  const TBitmap picture = test::Gradient(32, 16, TPixelFormat::pf8bit);
  TSettingsValues settings;
  TSaveContext context;
  context.Settings = &settings;
  for (int index = 0; index < int(OutputFormats().size()); ++index) {
    const std::string written = SaveByFormat(folder.Path("picture"), picture, index, context);
    ASSERT_FALSE(written.empty()) << index;
    const std::string description = FormatDescription(written.substr(written.rfind('.')));
    ASSERT_FALSE(description.empty()) << written;
    TBitmap loaded;
    ASSERT_TRUE(LoadByExtension(written, loaded, {&plugIns, {}})) << written;
    const bool lossless = test::SamePixels(loaded, picture);
    EXPECT_EQ(description.rfind(lossless ? "○" : "×", 0), 0u) << written << ": " << description;
  }
}

}  // namespace
}  // namespace pxv
