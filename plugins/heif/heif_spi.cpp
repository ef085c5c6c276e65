// HEIF.SPI: HEIF, HEIC and AVIF pictures over libheif.
#include "plugins/common/spi_exports.h"
#include "plugins/heif/heif_decoder.h"

namespace {
constexpr const char* kInfo[4] = {"00IN", "HEIF and AVIF decoder for Pixvane (libheif)", "*.heic;*.heif;*.avif",
                                  "HEIF/AVIF image"};
}

PIXVANE_SPI_PLUGIN(kInfo, pxv::spi::IsHEIF, 64, pxv::spi::DecodeHEIF)
