// GIF.SPI: GIF pictures over giflib.
#include "plugins/common/spi_exports.h"
#include "plugins/gif/gif_decoder.h"

namespace {
constexpr const char* kInfo[4] = {"00IN", "GIF decoder for Pixvane (giflib)", "*.gif", "GIF image"};
}

PIXVANE_SPI_PLUGIN(kInfo, pxv::spi::IsGIF, 6, pxv::spi::DecodeGIF)
