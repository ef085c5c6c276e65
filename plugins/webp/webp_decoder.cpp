#include "plugins/webp/webp_decoder.h"

#include <webp/decode.h>
#include <webp/demux.h>

#include <cstring>
#include <memory>

#include "platform/picture_budget.h"

namespace pxv::spi {
namespace {

// An animation's first frame as shown: put on the canvas by libwebp's
// animation decoder, the canvas transparent black around and under it.
TPictureBlocks DecodeFirstFrame(std::span<const std::uint8_t> data) {
  const WebPData file{data.data(), data.size()};
  std::unique_ptr<WebPDemuxer, decltype(&WebPDemuxDelete)> demux(WebPDemux(&file), &WebPDemuxDelete);
  if (!demux) throw EBrokenData("damaged WebP animation");
  const std::uint32_t width = WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_WIDTH);
  const std::uint32_t height = WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_HEIGHT);
  // The decoder's canvas is 32 bits a pixel, allocated before the frame is read.
  CheckPictureBudget(width, height, 32);
  TPictureBlocks picture(width, height, 24);
  WebPAnimDecoderOptions options;
  if (!WebPAnimDecoderOptionsInit(&options)) throw EBrokenData("WebP animation decoder missing");
  options.color_mode = MODE_BGRA;
  options.use_threads = 0;
  std::unique_ptr<WebPAnimDecoder, decltype(&WebPAnimDecoderDelete)> decoder(WebPAnimDecoderNew(&file, &options),
                                                                             &WebPAnimDecoderDelete);
  std::uint8_t* canvas = nullptr;
  int timestamp = 0;
  if (!decoder || !WebPAnimDecoderGetNext(decoder.get(), &canvas, &timestamp))
    throw EBrokenData("damaged WebP animation");
  for (std::uint32_t y = 0; y < height; ++y) {
    const std::uint8_t* source = canvas + std::size_t(y) * width * 4;
    std::uint8_t* row = picture.Row(y);
    for (std::uint32_t x = 0; x < width; ++x, source += 4, row += 3) std::memcpy(row, source, 3);
  }
  return picture;
}

}  // namespace

bool IsWebP(std::span<const std::uint8_t> data) {
  return data.size() >= 12 && std::memcmp(data.data(), "RIFF", 4) == 0 && std::memcmp(data.data() + 8, "WEBP", 4) == 0;
}

TPictureBlocks DecodeWebP(std::span<const std::uint8_t> data) {
  if (!IsWebP(data)) throw EBrokenData("not WebP");
  WebPBitstreamFeatures features;
  if (WebPGetFeatures(data.data(), data.size(), &features) != VP8_STATUS_OK || features.width <= 0 ||
      features.height <= 0)
    throw EBrokenData("damaged WebP header");
  if (features.has_animation) return DecodeFirstFrame(data);
  TPictureBlocks picture(std::uint32_t(features.width), std::uint32_t(features.height), 24);
  const std::size_t size = picture.RowBytes() * picture.Height();
  if (WebPDecodeBGRInto(data.data(), data.size(), picture.Row(0), size, int(picture.RowBytes())) == nullptr)
    throw EBrokenData("damaged WebP data");
  return picture;
}

}  // namespace pxv::spi
