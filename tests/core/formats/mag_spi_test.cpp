// The MAG decoder plug-in, loaded as the program loads it from its start folder.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "formats/mag_picture.h"
#include "input/plugin_host.h"
#include "input/spi_plugin.h"
#include "mag_test_support.h"

namespace pxv {
namespace {

using test::Bytes;

class MagPlugIn : public testing::Test {
 protected:
  void SetUp() override {
    handle_ = dlopen(PIXVANE_BINARY_DIR "/MAG.SPI", RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle_, nullptr) << dlerror();
    info_ = reinterpret_cast<SPI_GetPluginInfo>(dlsym(handle_, "GetPluginInfo"));
    supported_ = reinterpret_cast<SPI_IsSupported>(dlsym(handle_, "IsSupported"));
    picture_ = reinterpret_cast<SPI_GetPicture>(dlsym(handle_, "GetPicture"));
    ASSERT_TRUE(info_ && supported_ && picture_);
  }
  void TearDown() override {
    if (handle_ != nullptr) dlclose(handle_);
  }

  std::string Info(int number) {
    char buffer[256] = {};
    info_(number, buffer, 255);
    return buffer;
  }

  int Decode(const Bytes& file, void** info, void** bits) {
    return picture_(reinterpret_cast<const char*>(file.data()), std::int32_t(file.size()), 1, info, bits, nullptr, 0);
  }

  void* handle_ = nullptr;
  SPI_GetPluginInfo info_ = nullptr;
  SPI_IsSupported supported_ = nullptr;
  SPI_GetPicture picture_ = nullptr;
};

TEST_F(MagPlugIn, DescribesItselfAsAnImportFilterForMag) {
  EXPECT_EQ(Info(0), "00IN");
  EXPECT_FALSE(Info(1).empty());
  EXPECT_EQ(Info(2), "*.mag");
  EXPECT_EQ(Info(3), "MAki chan Graphic format");
  char small[4] = {'x', 'x', 'x', 'x'};
  info_(3, small, 3);
  EXPECT_STREQ(small, "MA");  // the terminator counts
}

TEST_F(MagPlugIn, ClaimsOnlyDataWithTheSignature) {
  const Bytes file = test::EncodeBitmap(test::RandomMagPicture(8, 1, TPixelFormat::pf4bit, 1));
  EXPECT_NE(supported_(nullptr, reinterpret_cast<uintptr_t>(file.data())), 0);
  const char other[] = "MAKI01  and more bytes";
  EXPECT_EQ(supported_(nullptr, reinterpret_cast<uintptr_t>(other)), 0);
}

class MagPlugInModes : public MagPlugIn, public testing::WithParamInterface<TPixelFormat> {};

TEST_P(MagPlugInModes, GivesBottomUpRowsAndTheFilePalette) {
  const TBitmap source = test::RepeatingMagPicture(40, 9, GetParam(), 4);
  const Bytes file = test::EncodeBitmap(source);
  void* info = nullptr;
  void* bits = nullptr;
  ASSERT_EQ(Decode(file, &info, &bits), SPI_ALL_RIGHT);
  const auto* header = static_cast<const std::uint8_t*>(info);
  const Bytes head(header, header + 40);
  const int bitCount = GetParam() == TPixelFormat::pf8bit ? 8 : 4;
  const std::size_t colours = bitCount == 8 ? 256 : 16;
  EXPECT_EQ(test::U32At(head, 0), 40u);
  EXPECT_EQ(test::U32At(head, 4), 40u);
  EXPECT_EQ(test::U32At(head, 8), 9u);
  EXPECT_EQ(test::U16At(head, 12), 1);
  EXPECT_EQ(test::U16At(head, 14), bitCount);
  EXPECT_EQ(test::U32At(head, 16), 0u);  // BI_RGB
  EXPECT_EQ(test::U32At(head, 32), colours);
  EXPECT_EQ(std::memcmp(header + 40, source.Palette().data(), 4 * colours), 0);
  const std::size_t rowBytes = source.RowBytes();
  for (int y = 0; y < source.Height(); ++y)
    EXPECT_EQ(std::memcmp(static_cast<const std::uint8_t*>(bits) + rowBytes * std::size_t(source.Height() - 1 - y),
                          source.ScanLine(y), rowBytes),
              0)
        << "row " << y;
  std::free(info);
  std::free(bits);
}

INSTANTIATE_TEST_SUITE_P(Modes, MagPlugInModes, testing::Values(TPixelFormat::pf4bit, TPixelFormat::pf8bit),
                         [](const testing::TestParamInfo<TPixelFormat>& info) {
                           return std::string(info.param == TPixelFormat::pf8bit ? "Colours256" : "Colours16");
                         });

TEST_F(MagPlugIn, RefusesDamagedDataWithoutHandingOutBlocks) {
  Bytes file = test::EncodeBitmap(test::RandomMagPicture(16, 4, TPixelFormat::pf8bit, 2));
  file.resize(file.size() - 1);
  void* info = nullptr;
  void* bits = nullptr;
  EXPECT_EQ(Decode(file, &info, &bits), SPI_BROKEN_DATA);
  EXPECT_EQ(info, nullptr);
  EXPECT_EQ(bits, nullptr);
  const Bytes foreign(64, 'A');
  EXPECT_EQ(Decode(foreign, &info, &bits), SPI_UNKNOWN_FORMAT);
}

TEST(MagPlugInHost, TheProgramsStartFolderOffersMagThroughThePlugIn) {
  TSpiPlugIn host;
  EXPECT_GE(host.LoadPlugIns(PIXVANE_BINARY_DIR "/*.SPI"), 1);
  EXPECT_NE(host.Filter().find("|MAki chan Graphic format   [*.MAG]|*.MAG|"), std::string::npos) << host.Filter();

  const TBitmap source = test::RepeatingMagPicture(24, 10, TPixelFormat::pf8bit, 12);
  const Bytes file = test::EncodeBitmap(source);
  TBitmap target;
  ASSERT_TRUE(host.LoadFromMemory(file.data(), file.size(), target));
  EXPECT_EQ(target.PixelFormat(), TPixelFormat::pf8bit);
  EXPECT_EQ(test::RowsOf(target), test::RowsOf(source));
  EXPECT_TRUE(std::equal(source.Palette().begin(), source.Palette().end(), target.Palette().begin(),
                         target.Palette().end()));

  Bytes damaged = file;
  damaged.resize(damaged.size() / 2);
  TBitmap untouched(3, 3, TPixelFormat::pf24bit);
  EXPECT_FALSE(host.LoadFromMemory(damaged.data(), damaged.size(), untouched));
  EXPECT_EQ(untouched.Width(), 3);
}

}  // namespace
}  // namespace pxv
