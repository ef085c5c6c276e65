// JXL.SPI: JPEG XL pictures over libjxl.
#include "plugins/common/spi_exports.h"
#include "plugins/jxl/jxl_decoder.h"

namespace {
constexpr const char* kInfo[4] = {"00IN", "JPEG XL decoder for Pixvane (libjxl)", "*.jxl", "JPEG XL image"};
}

PIXVANE_SPI_PLUGIN(kInfo, pxv::spi::IsJXL, 12, pxv::spi::DecodeJXL)
