// TIFF.SPI: TIFF pictures over libtiff.
#include "plugins/common/spi_exports.h"
#include "plugins/tiff/tiff_decoder.h"

namespace {
constexpr const char* kInfo[4] = {"00IN", "TIFF decoder for Pixvane (libtiff)", "*.tif;*.tiff", "Tagged Image File Format"};
}

PIXVANE_SPI_PLUGIN(kInfo, pxv::spi::IsTIFF, 4, pxv::spi::DecodeTIFF)
