#include "plugins/jxl/jxl_decoder.h"

#include <jxl/decode.h>

#include <memory>
#include <optional>

#include "platform/picture_budget.h"

namespace pxv::spi {
namespace {

// libjxl works on planes of 32-bit floats: the three colour channels and
// each extra channel, beside the 8-bit colour it hands over.
constexpr int kFloatBits = 32;
int LibraryBitsPerPixel(const JxlBasicInfo& info) { return kFloatBits * int(3 + info.num_extra_channels) + 24; }

using TDecoder = std::unique_ptr<JxlDecoder, decltype(&JxlDecoderDestroy)>;

}  // namespace

bool IsJXL(std::span<const std::uint8_t> data) {
  const JxlSignature signature = JxlSignatureCheck(data.data(), data.size());
  return signature == JXL_SIG_CODESTREAM || signature == JXL_SIG_CONTAINER;
}

TPictureBlocks DecodeJXL(std::span<const std::uint8_t> data) {
  if (!IsJXL(data)) throw EBrokenData("not JPEG XL");
  TDecoder decoder(JxlDecoderCreate(nullptr), &JxlDecoderDestroy);
  if (!decoder) throw std::bad_alloc();
  if (JxlDecoderSubscribeEvents(decoder.get(), JXL_DEC_BASIC_INFO | JXL_DEC_FULL_IMAGE) != JXL_DEC_SUCCESS ||
      JxlDecoderSetInput(decoder.get(), data.data(), data.size()) != JXL_DEC_SUCCESS)
    throw EBrokenData("JPEG XL decoder refused the data");
  JxlDecoderCloseInput(decoder.get());
  // Rows of 3 bytes a pixel padded to 4 bytes: the picture's own layout.
  const JxlPixelFormat format{3, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 4};
  std::optional<TPictureBlocks> picture;
  for (;;) {
    switch (JxlDecoderProcessInput(decoder.get())) {
      case JXL_DEC_BASIC_INFO: {
        JxlBasicInfo info;
        if (JxlDecoderGetBasicInfo(decoder.get(), &info) != JXL_DEC_SUCCESS) throw EBrokenData("damaged JPEG XL header");
        // Compressed data has no least size per pixel: the budget alone
        // bounds it, for libjxl's planes as for the picture.
        CheckPictureBudget(info.xsize, info.ysize, LibraryBitsPerPixel(info));
        picture.emplace(info.xsize, info.ysize, 24);
        break;
      }
      case JXL_DEC_NEED_IMAGE_OUT_BUFFER: {
        std::size_t size = 0;
        if (!picture || JxlDecoderImageOutBufferSize(decoder.get(), &format, &size) != JXL_DEC_SUCCESS ||
            size > picture->RowBytes() * picture->Height() ||
            JxlDecoderSetImageOutBuffer(decoder.get(), &format, picture->Row(0), size) != JXL_DEC_SUCCESS)
          throw EBrokenData("damaged JPEG XL frame");
        break;
      }
      case JXL_DEC_FULL_IMAGE:
        if (!picture) throw EBrokenData("damaged JPEG XL frame");
        for (std::uint32_t y = 0; y < picture->Height(); ++y) {
          std::uint8_t* row = picture->Row(y);
          for (std::uint32_t x = 0; x < picture->Width(); ++x) std::swap(row[3 * x], row[3 * x + 2]);
        }
        return std::move(*picture);
      case JXL_DEC_NEED_MORE_INPUT:
        throw EBrokenData("JPEG XL data ends early");
      default:  // an error, or the end without a frame
        throw EBrokenData("damaged JPEG XL data");
    }
  }
}

}  // namespace pxv::spi
