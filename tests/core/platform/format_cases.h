#pragma once
// Every TBitmap pixel format with a readable name, for parameterised tests.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/bitmap.h"
#include "platform/colour_types.h"

namespace pxv {

inline const std::vector<TPixelFormat>& AllPixelFormats() {
  static const std::vector<TPixelFormat> formats = {
      TPixelFormat::pf1bit,  TPixelFormat::pf4bit,  TPixelFormat::pf8bit, TPixelFormat::pf15bit,
      TPixelFormat::pf16bit, TPixelFormat::pf24bit, TPixelFormat::pf32bit, TPixelFormat::pfDevice};
  return formats;
}

inline std::string FormatName(TPixelFormat format) {
  switch (format) {
    case TPixelFormat::pf1bit: return "Bits1";
    case TPixelFormat::pf4bit: return "Bits4";
    case TPixelFormat::pf8bit: return "Bits8";
    case TPixelFormat::pf15bit: return "Bits15";
    case TPixelFormat::pf16bit: return "Bits16";
    case TPixelFormat::pf24bit: return "Bits24";
    case TPixelFormat::pf32bit: return "Bits32";
    case TPixelFormat::pfDevice: return "Device";
  }
  return "Unknown";
}

inline std::string FormatParamName(const ::testing::TestParamInfo<TPixelFormat>& info) {
  return FormatName(info.param);
}

// Colours the format holds exactly (a sample of them).
inline std::vector<TColor> ColoursHeldBy(TPixelFormat format) {
  auto expand5 = [](int v) { return std::uint8_t((v << 3) | (v >> 2)); };
  auto expand6 = [](int v) { return std::uint8_t((v << 2) | (v >> 4)); };
  switch (format) {
    case TPixelFormat::pf1bit: return {clBlack, clWhite};
    case TPixelFormat::pf4bit:
      return {RGB(128, 0, 0), RGB(0, 128, 128), RGB(192, 192, 192), RGB(255, 255, 0), clBlack, clWhite};
    case TPixelFormat::pf8bit:
      return {RGB(51, 102, 153), RGB(204, 0, 255), RGB(120, 120, 120), RGB(128, 0, 128), clWhite};
    case TPixelFormat::pf15bit:
      return {RGB(expand5(1), expand5(17), expand5(30)), RGB(expand5(31), 0, expand5(9)), clWhite};
    case TPixelFormat::pf16bit:
      return {RGB(expand5(1), expand6(33), expand5(30)), RGB(expand5(31), expand6(1), 0), clWhite};
    default:
      return {RGB(1, 2, 3), RGB(254, 127, 0), RGB(77, 200, 13), clWhite, clBlack};
  }
}

}  // namespace pxv
