#pragma once
// The PNG decoder's error, with one fixed message per refusal.
#include "platform/exceptions.h"

namespace pxv {

class EPNGReadError : public EInvalidGraphic {
  using EInvalidGraphic::EInvalidGraphic;
};

namespace png_messages {
inline constexpr const char* kNotPng = "Not PNG Image";
inline constexpr const char* kTwoHeaders = "appear two IHDR";
inline constexpr const char* kColourType = "Error ColorType";
inline constexpr const char* kGreyDepth = "Error Bitdepth";
inline constexpr const char* kColourDepth = "Error BitDepth";
inline constexpr const char* kAlphaDepth = "not Use AlphaChannel";
inline constexpr const char* kCompression = "not support Compression";
inline constexpr const char* kFilterMethod = "not supprt Filter";
inline constexpr const char* kInterlace = "not interlace type";
inline constexpr const char* kNoPalette = "Palette None";
inline constexpr const char* kDataInterrupted = "not next IDAT Chunk";
inline constexpr const char* kTwoImageData = "appear two IDAT";
inline constexpr const char* kEndSize = "error IEND size";
inline constexpr const char* kRowFilter = "not support Filter";
inline constexpr const char* kZlib = "zlib error";
// A width or height of zero, or beyond the format's 2^31 - 1.
inline constexpr const char* kImageSize = "Error ImageSize";
}  // namespace png_messages

}  // namespace pxv
