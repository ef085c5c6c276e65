// A scanned page from hand-made frames: what each frame format becomes, the
// refusal of frames that cannot be read and sizes that do not add up, and
// reading that does not depend on how the bytes are split into chunks.
#include <climits>
#include <cstring>

#include <gtest/gtest.h>

#include "capture/scan_page.h"
#include "capture/scanned_picture.h"
#include "capture/twain_error.h"
#include "platform/bitmap.h"
#include "platform/exceptions.h"
#include "platform/picture_budget.h"

namespace pxv {
namespace {

using TBytes = std::vector<std::uint8_t>;

SANE_Parameters Frame(SANE_Frame format, int depth, int width, int lines, int bytesPerLine, bool last = true) {
  return SANE_Parameters{format, last ? SANE_TRUE : SANE_FALSE, bytesPerLine, width, lines, depth};
}

// A frame whose type field holds any number, as a faulty backend may leave it.
SANE_Parameters FrameOfType(std::int32_t type) {
  SANE_Parameters parameters = Frame(SANE_FRAME_GRAY, 8, 8, 1, 8);
  std::memcpy(&parameters.format, &type, sizeof type);
  return parameters;
}

// The page of one or more frames, each fed in chunks of chunk bytes.
TBitmap Scan(const std::vector<std::pair<SANE_Parameters, TBytes>>& frames, std::size_t chunk = SIZE_MAX) {
  TScanPage page;
  for (const auto& [parameters, bytes] : frames) {
    page.BeginFrame(parameters);
    for (std::size_t at = 0; at < bytes.size(); at += chunk)
      page.Append(std::span(bytes).subspan(at, std::min(chunk, bytes.size() - at)));
    page.EndFrame();
  }
  TBitmap picture;
  PictureFromScannedPage(page.PackedDIB(), picture);
  return picture;
}

std::vector<TColor> Row(const TBitmap& picture, int y) {
  std::vector<TColor> row;
  for (int x = 0; x < picture.Width(); ++x) row.push_back(picture.GetPixel(x, y));
  return row;
}

TEST(ScanPage, GrayOneBitHasBlackForItsOnes) {
  const TBitmap picture = Scan({{Frame(SANE_FRAME_GRAY, 1, 3, 1, 1), {0b10100000}}});
  EXPECT_EQ(Row(picture, 0), (std::vector<TColor>{clBlack, clWhite, clBlack}));
}

TEST(ScanPage, SixteenBitSamplesKeepTheirHighByte) {
  const std::uint16_t grey[2] = {0x12FF, 0xAB00};
  TBytes bytes(4);
  std::memcpy(bytes.data(), grey, 4);
  EXPECT_EQ(Row(Scan({{Frame(SANE_FRAME_GRAY, 16, 2, 1, 4), bytes}}), 0),
            (std::vector<TColor>{RGB(0x12, 0x12, 0x12), RGB(0xAB, 0xAB, 0xAB)}));
  const std::uint16_t rgb[3] = {0x1100, 0x22FF, 0x3380};
  std::memcpy(bytes.data(), rgb, 4);
  bytes.resize(6);
  std::memcpy(bytes.data(), rgb, 6);
  EXPECT_EQ(Row(Scan({{Frame(SANE_FRAME_RGB, 16, 1, 1, 6), bytes}}), 0), (std::vector<TColor>{RGB(0x11, 0x22, 0x33)}));
}

TEST(ScanPage, ThreeFramesAreMergedInAnyOrder) {
  const TBitmap picture = Scan({{Frame(SANE_FRAME_GREEN, 8, 2, 1, 2, false), {0x20, 0x21}},
                                {Frame(SANE_FRAME_BLUE, 8, 2, 1, 2, false), {0x30, 0x31}},
                                {Frame(SANE_FRAME_RED, 8, 2, 1, 2, true), {0x10, 0x11}}});
  EXPECT_EQ(Row(picture, 0), (std::vector<TColor>{RGB(0x10, 0x20, 0x30), RGB(0x11, 0x21, 0x31)}));
  const std::uint16_t samples[3] = {0x10FF, 0x2000, 0x3080};
  TBytes bytes[3];
  for (int i = 0; i < 3; ++i) bytes[i] = {std::uint8_t(samples[i] & 0xFF), std::uint8_t(samples[i] >> 8)};
  const TBitmap deep = Scan({{Frame(SANE_FRAME_RED, 16, 1, 1, 2, false), bytes[0]},
                             {Frame(SANE_FRAME_GREEN, 16, 1, 1, 2, false), bytes[1]},
                             {Frame(SANE_FRAME_BLUE, 16, 1, 1, 2, true), bytes[2]}});
  EXPECT_EQ(deep.GetPixel(0, 0), RGB(0x10, 0x20, 0x30));
}

TEST(ScanPage, ChunkSizesAndLinePaddingDoNotChangeThePicture) {
  // Three pixels in lines of eleven bytes, two of them padding, four rows.
  TBytes bytes;
  for (int i = 0; i < 44; ++i) bytes.push_back(std::uint8_t(i * 37 + 5));
  const auto frame = Frame(SANE_FRAME_RGB, 8, 3, 4, 11);
  const TBitmap whole = Scan({{frame, bytes}});
  EXPECT_EQ(whole.GetPixel(1, 2), RGB(bytes[25], bytes[26], bytes[27]));
  for (std::size_t chunk : {1u, 2u, 7u, 11u, 12u}) {
    const TBitmap split = Scan({{frame, bytes}}, chunk);
    for (int y = 0; y < 4; ++y) EXPECT_EQ(Row(split, y), Row(whole, y)) << chunk;
  }
}

TEST(ScanPage, UnknownHeightGrowsRowByRowAndBytesPastTheEndAreIgnored) {
  const TBitmap grown = Scan({{Frame(SANE_FRAME_GRAY, 8, 2, -1, 2), {1, 2, 3, 4, 5, 6, 7}}});
  EXPECT_EQ(grown.Height(), 3) << "the half row at the end is dropped";
  const TBitmap known = Scan({{Frame(SANE_FRAME_GRAY, 8, 2, 2, 2), {1, 2, 3, 4, 5, 6, 7}}});
  EXPECT_EQ(known.Height(), 2);
  EXPECT_EQ(known.GetPixel(1, 1), RGB(4, 4, 4));
}

TEST(ScanPage, ShortFrameKeepsTheRowsThatCame) {
  const TBitmap picture = Scan({{Frame(SANE_FRAME_GRAY, 8, 1, 5, 1), {9, 8}}});
  EXPECT_EQ(picture.Height(), 2);
}

TEST(ScanPage, PageWithoutRowsIsNoPicture) {
  TScanPage page;
  page.BeginFrame(Frame(SANE_FRAME_GRAY, 8, 4, -1, 4));
  page.EndFrame();
  EXPECT_THROW(page.PackedDIB(), ETwainError);
}

struct TRefusal {
  const char* name;
  std::vector<SANE_Parameters> frames;
};

class RefusedFrame : public ::testing::TestWithParam<TRefusal> {};

TEST_P(RefusedFrame, RaisesTheSourceError) {
  TScanPage page;
  const auto& frames = GetParam().frames;
  for (std::size_t i = 0; i + 1 < frames.size(); ++i) page.BeginFrame(frames[i]);
  try {
    page.BeginFrame(frames.back());
    ADD_FAILURE() << "taken";
  } catch (const ETwainError& error) {
    EXPECT_STREQ(error.what(), "TWAIN_ReportLastError: an error occurred");
    EXPECT_FALSE(error.Cause().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, RefusedFrame,
    ::testing::Values(
        TRefusal{"ColourOfOneBit", {Frame(SANE_FRAME_RGB, 1, 8, 1, 3)}},
        TRefusal{"GreyOfFourBits", {Frame(SANE_FRAME_GRAY, 4, 8, 1, 4)}},
        TRefusal{"UnknownFrameType", {Frame(SANE_Frame(5), 8, 8, 1, 8)}},
        TRefusal{"FrameTypeOutsideTheEnumeration", {FrameOfType(0x12345678)}},
        TRefusal{"NoPixels", {Frame(SANE_FRAME_GRAY, 8, 0, 1, 8)}},
        TRefusal{"NegativeWidth", {Frame(SANE_FRAME_GRAY, 8, -3, 1, 8)}},
        TRefusal{"NoLines", {Frame(SANE_FRAME_GRAY, 8, 8, 0, 8)}},
        TRefusal{"NegativeLinesOtherThanUnknown", {Frame(SANE_FRAME_GRAY, 8, 8, -2, 8)}},
        TRefusal{"LineShorterThanItsPixels", {Frame(SANE_FRAME_RGB, 8, 8, 1, 23)}},
        TRefusal{"NegativeLine", {Frame(SANE_FRAME_GRAY, 8, 8, 1, -8)}},
        TRefusal{"LineOfMostlyPadding", {Frame(SANE_FRAME_GRAY, 8, 8, 1, INT_MAX)}},
        TRefusal{"WidthWhoseBytesOverflow32Bits", {Frame(SANE_FRAME_RGB, 16, INT_MAX, 1, INT_MAX)}},
        TRefusal{"SecondFrameOfAnotherWidth",
                 {Frame(SANE_FRAME_RED, 8, 8, 2, 8, false), Frame(SANE_FRAME_GREEN, 8, 9, 2, 9, false)}},
        TRefusal{"SecondFrameOfAnotherHeight",
                 {Frame(SANE_FRAME_RED, 8, 8, 2, 8, false), Frame(SANE_FRAME_GREEN, 8, 8, 3, 8, false)}},
        TRefusal{"GreyAfterAChannelFrame",
                 {Frame(SANE_FRAME_RED, 8, 8, 2, 8, false), Frame(SANE_FRAME_GRAY, 8, 8, 2, 8)}},
        TRefusal{"ChannelAfterAColourFrame", {Frame(SANE_FRAME_RGB, 8, 8, 2, 24), Frame(SANE_FRAME_RED, 8, 8, 2, 8)}}),
    [](const ::testing::TestParamInfo<TRefusal>& info) { return std::string(info.param.name); });

TEST(ScanPage, PageOverTheBudgetIsRefusedBeforeAllocating) {
  SetPictureBudgetBytesForTesting(1 << 20);
  TScanPage known;
  EXPECT_THROW(known.BeginFrame(Frame(SANE_FRAME_RGB, 8, 1000, 1000, 3000)), EOutOfMemory);
  TScanPage unknown;
  unknown.BeginFrame(Frame(SANE_FRAME_RGB, 8, 1000, -1, 3000));
  const TBytes row(3000, 7);
  try {
    for (int y = 0; y < 1000; ++y) unknown.Append(row);
    ADD_FAILURE() << "grew past the budget";
  } catch (const EOutOfMemory& error) {
    EXPECT_STREQ(error.what(), "Image too big: 1000 x 350 pixels");
  }
  SetPictureBudgetBytesForTesting(0);
}

}  // namespace
}  // namespace pxv
