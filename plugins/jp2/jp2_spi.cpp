// JP2.SPI: JPEG 2000 pictures over openjpeg.
#include "plugins/common/spi_exports.h"
#include "plugins/jp2/jp2_decoder.h"

namespace {
constexpr const char* kInfo[4] = {"00IN", "JPEG 2000 decoder for Pixvane (openjpeg)", "*.jp2;*.j2k;*.j2c;*.jpc",
                                  "JPEG 2000 image"};
}

PIXVANE_SPI_PLUGIN(kInfo, pxv::spi::IsJPEG2000, 12, pxv::spi::DecodeJPEG2000)
