#include <gtest/gtest.h>

#include "platform/exceptions.h"
#include "platform/fonts.h"

namespace pxv {
namespace {

// This test program has no QGuiApplication: font work must refuse, not crash.
TEST(FontsWithoutApplication, RaiseInsteadOfCrashing) {
  EXPECT_THROW(RegisterFontSubstitutions(), EInvalidGraphicOperation);
  EXPECT_THROW(DefaultFont(), EInvalidGraphicOperation);
}

}  // namespace
}  // namespace pxv
