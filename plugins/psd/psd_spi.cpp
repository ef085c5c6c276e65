// PSD.SPI: the merged picture of Photoshop documents, decoded by the plug-in's own reader.
#include "plugins/common/spi_exports.h"
#include "plugins/psd/psd_decoder.h"

namespace {
constexpr const char* kInfo[4] = {"00IN", "PSD decoder for Pixvane", "*.psd", "Photoshop document"};
}

PIXVANE_SPI_PLUGIN(kInfo, pxv::spi::IsPSD, 26, pxv::spi::DecodePSD)
