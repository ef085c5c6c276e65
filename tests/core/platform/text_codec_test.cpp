#include "platform/text_codec.h"

#include <gtest/gtest.h>

namespace pxv {
namespace {

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::string text;
};

class DecodeExternal : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeExternal, GivesUtf8) {
  EXPECT_EQ(DecodeExternalText(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DecodeExternal,
    ::testing::Values(
        DecodeCase{"Ascii", "Plug-in 00IN", "Plug-in 00IN"},
        DecodeCase{"Utf8StaysAsItIs", "ピクスベイン", "ピクスベイン"},
        DecodeCase{"ShiftJisKana", "\x83\x73\x83\x4e\x83\x58", "ピクス"},
        DecodeCase{"ShiftJisHalfWidthKana", "\xb1\xb2", "ｱｲ"},
        DecodeCase{"Cp932Extension", "\x87\x40", "①"},  // NEC row 13, not in plain Shift-JIS
        DecodeCase{"Cp932WaveDash", "\x81\x60", "～"},
        DecodeCase{"CutOffLeadByte", std::string("A\x83", 2), "A\xEF\xBF\xBD"},
        DecodeCase{"BadTrailByte", std::string("\x83\x7f" "B", 3), "\xEF\xBF\xBD\x7f" "B"},
        DecodeCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utf8Validity, RejectsMalformedSequences) {
  EXPECT_TRUE(IsValidUtf8("ＭＳ Ｐゴシック"));
  EXPECT_TRUE(IsValidUtf8("\xF0\x9F\x98\x80"));
  EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));          // overlong '/'
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));      // surrogate
  EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80"));  // past U+10FFFF
  EXPECT_FALSE(IsValidUtf8("\xE3\x81"));          // cut off
  EXPECT_FALSE(IsValidUtf8("\x83\x73"));          // Shift-JIS
}

TEST(ShiftJisEncoding, EncodesAndReplacesWhatTheCodePageLacks) {
  EXPECT_EQ(EncodeShiftJis("MAG ピクス"), "MAG \x83\x73\x83\x4e\x83\x58");
  EXPECT_EQ(EncodeShiftJis("①～"), "\x87\x40\x81\x60");
  EXPECT_EQ(EncodeShiftJis("a\xF0\x9F\x98\x80" "b"), "a?b");  // emoji
  EXPECT_EQ(EncodeShiftJis(std::string("x\xFFy", 3)), "x?y");
}

TEST(ShiftJisEncoding, RoundTripsThroughDecoding) {
  const std::string text = "ユーザー名：テスト、コメント";
  EXPECT_EQ(DecodeExternalText(EncodeShiftJis(text)), text);
}

}  // namespace
}  // namespace pxv
