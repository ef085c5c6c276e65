// PCX.SPI: ZSoft PCX pictures, decoded by the plug-in's own reader.
#include "plugins/common/spi_exports.h"
#include "plugins/pcx/pcx_decoder.h"

namespace {
constexpr const char* kInfo[4] = {"00IN", "PCX decoder for Pixvane", "*.pcx", "ZSoft PCX"};
}

PIXVANE_SPI_PLUGIN(kInfo, pxv::spi::IsPCX, 128, pxv::spi::DecodePCX)
