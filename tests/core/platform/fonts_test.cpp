#include "platform/fonts.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <gtest/gtest.h>

namespace pxv {
namespace {

TEST(Fonts, IpaGothicComesFirst) {
  const QStringList families = JapaneseFontFamilies();
  ASSERT_FALSE(families.isEmpty());
  EXPECT_EQ(families.front(), "IPAPGothic");
  EXPECT_EQ(families.count("IPAPGothic"), 1);
}

TEST(Fonts, DefaultFontResolvesToAJapaneseFont) {
  const QFont font = DefaultFont();
  EXPECT_EQ(font.family(), QString::fromUtf8("ＭＳ Ｐゴシック"));
  EXPECT_EQ(font.pixelSize(), 12);
  EXPECT_EQ(QFontInfo(font).family(), "IPAPGothic");
  EXPECT_TRUE(QFontMetrics(font).inFont(QChar(0x30D4)));  // ピ
}

}  // namespace
}  // namespace pxv
