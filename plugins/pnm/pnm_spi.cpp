// PNM.SPI: the netpbm formats PBM, PGM, PPM and PAM, decoded by the plug-in's own reader.
#include "plugins/common/spi_exports.h"
#include "plugins/pnm/pnm_decoder.h"

namespace {
constexpr const char* kInfo[4] = {"00IN", "PNM decoder for Pixvane", "*.pbm;*.pgm;*.ppm;*.pnm;*.pam",
                                  "Portable anymap"};
}

PIXVANE_SPI_PLUGIN(kInfo, pxv::spi::IsPNM, 3, pxv::spi::DecodePNM)
