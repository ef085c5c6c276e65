// DDS.SPI: DirectDraw Surface pictures, decoded by the plug-in's own reader.
#include "plugins/common/spi_exports.h"
#include "plugins/dds/dds_decoder.h"

namespace {
constexpr const char* kInfo[4] = {"00IN", "DDS decoder for Pixvane", "*.dds", "DirectDraw Surface"};
}

PIXVANE_SPI_PLUGIN(kInfo, pxv::spi::IsDDS, 128, pxv::spi::DecodeDDS)
