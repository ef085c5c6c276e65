// WEBP.SPI: WebP pictures over libwebp.
#include "plugins/common/spi_exports.h"
#include "plugins/webp/webp_decoder.h"

namespace {
constexpr const char* kInfo[4] = {"00IN", "WebP decoder for Pixvane (libwebp)", "*.webp", "WebP image"};
}

PIXVANE_SPI_PLUGIN(kInfo, pxv::spi::IsWebP, 12, pxv::spi::DecodeWebP)
