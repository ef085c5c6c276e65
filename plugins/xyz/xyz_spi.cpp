// XYZ.SPI: RPG Maker's XYZ pictures, decoded by the plug-in's own reader.
#include "plugins/common/spi_exports.h"
#include "plugins/xyz/xyz_decoder.h"

namespace {
constexpr const char* kInfo[4] = {"00IN", "XYZ decoder for Pixvane", "*.xyz", "XYZ file"};
}

PIXVANE_SPI_PLUGIN(kInfo, pxv::spi::IsXYZ, 8, pxv::spi::DecodeXYZ)
