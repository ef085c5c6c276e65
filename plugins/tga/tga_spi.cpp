// TGA.SPI: Truevision TGA pictures, decoded by the plug-in's own reader.
#include "plugins/common/spi_exports.h"
#include "plugins/tga/tga_decoder.h"

namespace {
constexpr const char* kInfo[4] = {"00IN", "TGA decoder for Pixvane", "*.tga;*.vda;*.icb;*.vst", "Truevision TGA"};
}

PIXVANE_SPI_PLUGIN(kInfo, pxv::spi::LooksLikeTGA, 18, pxv::spi::DecodeTGA)
