#include "input/plugin_host.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/exceptions.h"
#include "support/temp_folder.h"
#include "plugin_blocks.h"

namespace pxv {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::InfoBlock;
using test::TbkFile;

constexpr const char* kAllFilters =
    "AllType   [*.*]|*.*|"
    "Anything   [*.*]|*.*|"
    "Test blocks   [*.TBK]|*.TBK|"
    "GIF file   [*.GIF]|*.GIF|"
    "GIF picture   [*.GIF]|*.GIF|";

// A start folder holding the test plug-ins and some files that look like
// plug-ins but must not be loaded.
class PlugInHostTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    fs::create_directories(folder_ / "Folder.SPI");
    for (const auto& plugIn : fs::directory_iterator(PIXVANE_BINARY_DIR "/tests/plugins/spi"))
      fs::copy_file(plugIn.path(), folder_ / plugIn.path().filename());
    fs::copy_file(folder_ / "Blocks.SPI", folder_ / ".Hidden.SPI");
    WriteText(PathOf("Broken.SPI"), "not a library");
    WriteText(PathOf("notes.txt"), "not a plug-in");
  }

  std::string Mask(const char* pattern) const { return PathOf(pattern); }

  static bool Load(TSpiPlugIn& host, const Bytes& data, TBitmap& target) {
    return host.LoadFromMemory(data.data(), data.size(), target);
  }

};

TEST_F(PlugInHostTest, WithoutPlugInsTheFilterIsTheAllTypeEntry) {
  TSpiPlugIn host;
  EXPECT_EQ(host.Filter(), "AllType   [*.*]|*.*|");
  EXPECT_EQ(host.LoadPlugIns(Mask("*.none")), 0);
  EXPECT_EQ(host.LoadPlugIns((folder_ / "missing" / "*.SPI").string()), 0);
  EXPECT_EQ(host.Filter(), "AllType   [*.*]|*.*|");
  EXPECT_EQ(host.Count(), 0);
}

TEST_F(PlugInHostTest, LoadsOnlyVisibleImportFiltersWithInfo) {
  TSpiPlugIn host;
  EXPECT_EQ(host.LoadPlugIns(Mask("*.SPI")), 4);
  EXPECT_EQ(host.Filter(), kAllFilters);
  ASSERT_EQ(host.Count(), 4);
  const TPlugInEntry* blocks = host.PlugInAt(1);
  ASSERT_NE(blocks, nullptr);
  EXPECT_EQ(blocks->FileName, Mask("Blocks.SPI"));
  EXPECT_EQ(blocks->ApiVersion, "00IN");
  EXPECT_EQ(blocks->PlugInName, "テスト blocks");  // written in Shift-JIS
  EXPECT_EQ(blocks->FormatName, "Test blocks");
  EXPECT_EQ(blocks->FilterMask, "*.TBK");
  EXPECT_NE(blocks->IsSupported, nullptr);
  EXPECT_NE(blocks->GetPicture, nullptr);
  EXPECT_EQ(blocks->GetPictureInfo, nullptr);
  EXPECT_EQ(host.PlugInAt(3)->FileName, Mask("dualB.spi"));
  EXPECT_EQ(host.PlugInAt(-1), nullptr);
  EXPECT_EQ(host.PlugInAt(4), nullptr);
}

TEST_F(PlugInHostTest, ASecondLoadSkipsLibrariesAlreadyLoaded) {
  TSpiPlugIn host;
  EXPECT_EQ(host.LoadPlugIns(Mask("Dual*.SPI")), 2);
  EXPECT_EQ(host.LoadPlugIns(Mask("*.spi")), 2);
  EXPECT_EQ(host.Count(), 4);
  EXPECT_EQ(host.Filter(),
            "AllType   [*.*]|*.*|GIF file   [*.GIF]|*.GIF|GIF picture   [*.GIF]|*.GIF|"
            "Anything   [*.*]|*.*|Test blocks   [*.TBK]|*.TBK|");
}

TEST_F(PlugInHostTest, FreeingUnloadsEveryPlugInAndKeepsTheFilter) {
  TSpiPlugIn host;
  host.LoadPlugIns(Mask("*.SPI"));
  host.FreePlugIns();
  EXPECT_EQ(host.Count(), 0);
  EXPECT_EQ(host.Filter(), kAllFilters);
  TBitmap target;
  EXPECT_FALSE(Load(host, Bytes{'G', 'I', 'F', '8', '9', 'a', 'x'}, target));
}

TEST_F(PlugInHostTest, TheFirstPlugInThatDecodesFillsTheTarget) {
  TSpiPlugIn host;
  host.LoadPlugIns(Mask("*.SPI"));
  TBitmap target(5, 5, TPixelFormat::pf8bit);
  // AllFail claims everything and fails; DualA decodes.
  ASSERT_TRUE(Load(host, Bytes{'G', 'I', 'F', '8', '9', 'a', 'x'}, target));
  EXPECT_EQ(target.Width(), 2);
  EXPECT_EQ(target.Height(), 1);
  EXPECT_EQ(target.PixelFormat(), TPixelFormat::pf24bit);
  EXPECT_EQ(target.GetPixel(1, 0), RGB(255, 0, 0));
  // DualA fails on this one, so dualB, loaded after it, decodes it.
  ASSERT_TRUE(Load(host, Bytes{'G', 'I', 'F', '8', '9', 'a', 'a'}, target));
  EXPECT_EQ(target.GetPixel(0, 0), RGB(0, 0, 255));
}

TEST_F(PlugInHostTest, DataNoPlugInDecodesLeavesTheTargetAlone) {
  TSpiPlugIn host;
  host.LoadPlugIns(Mask("AllFail.SPI"));
  host.LoadPlugIns(Mask("dualB.spi"));
  TBitmap target(3, 2, TPixelFormat::pf4bit);
  // Both plug-ins claim it and both fail.
  EXPECT_FALSE(Load(host, Bytes{'G', 'I', 'F', '8', '9', 'a', 'b'}, target));
  EXPECT_FALSE(Load(host, Bytes{'n', 'o', 'p', 'e', 0, 0, 0}, target));
  EXPECT_FALSE(host.LoadFromMemory(nullptr, 10, target));
  // The interface carries the length as a 32-bit integer: longer data is never offered.
  const Bytes gif{'G', 'I', 'F', '8', '9', 'a', 'x'};
  EXPECT_FALSE(host.LoadFromMemory(gif.data(), std::size_t(1) << 32, target));
  EXPECT_EQ(target.Width(), 3);
  EXPECT_EQ(target.PixelFormat(), TPixelFormat::pf4bit);
}

TEST_F(PlugInHostTest, ShortDataReachesThePlugInsPadded) {
  TSpiPlugIn host;
  host.LoadPlugIns(Mask("Dual*.SPI"));
  TBitmap target(3, 2, TPixelFormat::pf4bit);
  // The plug-ins compare four bytes of signature with data of one byte.
  EXPECT_FALSE(Load(host, Bytes{'G'}, target));
  EXPECT_EQ(target.Width(), 3);
}

TEST_F(PlugInHostTest, TheTargetTakesTheDecodedDepthAndPalette) {
  TSpiPlugIn host;
  host.LoadPlugIns(Mask("Blocks.SPI"));
  Bytes info = InfoBlock(3, 1, 4, 0, 2, {0x00112233, 0x00445566});
  TBitmap target(10, 10, TPixelFormat::pf24bit);
  ASSERT_TRUE(Load(host, TbkFile(info, {0x10, 0x10, 0, 0}), target));
  EXPECT_EQ(target.PixelFormat(), TPixelFormat::pf4bit);
  ASSERT_EQ(target.Palette().size(), 2u);
  EXPECT_EQ(target.Palette()[1], (TRGBQuad{0x66, 0x55, 0x44, 0}));
  EXPECT_EQ(target.GetIndex(1, 0), 0u);
  EXPECT_EQ(target.GetIndex(2, 0), 1u);
  // A 24-bit picture after a palette one keeps its colours.
  ASSERT_TRUE(Load(host, TbkFile(InfoBlock(1, 1, 24), {0x01, 0x02, 0x03, 0}), target));
  EXPECT_EQ(target.PixelFormat(), TPixelFormat::pf24bit);
  EXPECT_EQ(target.GetPixel(0, 0), RGB(3, 2, 1));
}

TEST_F(PlugInHostTest, BlocksSmallerThanTheirHeaderSaysAreAFailedDecode) {
  TSpiPlugIn host;
  host.LoadPlugIns(Mask("Blocks.SPI"));
  TBitmap target(2, 2, TPixelFormat::pf8bit);
  EXPECT_FALSE(Load(host, TbkFile(InfoBlock(100, 100, 24), Bytes(64)), target));
  EXPECT_FALSE(Load(host, TbkFile(Bytes(20, 0), Bytes(64)), target));
  EXPECT_EQ(target.Width(), 2);
  EXPECT_EQ(target.PixelFormat(), TPixelFormat::pf8bit);
}

TEST_F(PlugInHostTest, ProgressReachesOnWorkingWithTheHost) {
  TSpiPlugIn host;
  host.LoadPlugIns(Mask("Blocks.SPI"));
  std::vector<std::pair<int, int>> calls;
  host.OnWorking = [&](TSpiPlugIn* sender, int num, int denom) {
    EXPECT_EQ(sender, &host);
    calls.emplace_back(num, denom);
  };
  TBitmap target;
  ASSERT_TRUE(Load(host, TbkFile(InfoBlock(1, 1, 24), Bytes(4)), target));
  EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}}));
}

TEST_F(PlugInHostTest, AnExceptionInOnWorkingEndsTheLoadAfterThePlugInReturns) {
  TSpiPlugIn host;
  host.LoadPlugIns(Mask("Blocks.SPI"));
  host.OnWorking = [](TSpiPlugIn*, int, int) { throw Exception("stop"); };
  TBitmap target(4, 4, TPixelFormat::pf8bit);
  EXPECT_THROW(Load(host, TbkFile(InfoBlock(1, 1, 24), Bytes(4)), target), Exception);
  EXPECT_EQ(target.Width(), 4);
}

TEST_F(PlugInHostTest, LoadFromFileAndStreamReadTheWholeData) {
  TSpiPlugIn host;
  host.LoadPlugIns(Mask("*.SPI"));
  WriteText(PathOf("picture"), "GIF89ax");
  TBitmap target;
  EXPECT_TRUE(host.LoadFromFile(PathOf("picture"), target));
  EXPECT_EQ(target.Width(), 2);
  TMemoryStream stream(Bytes{'G', 'I', 'F', '8', '9', 'a', 'a'});
  TBitmap second;
  EXPECT_TRUE(host.LoadFromStream(stream, stream.Size(), second));
  EXPECT_EQ(second.GetPixel(0, 0), RGB(0, 0, 255));
}

}  // namespace
}  // namespace pxv
