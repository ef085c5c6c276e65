// ICO.SPI: Windows icons and cursors, decoded by the plug-in's own reader.
#include "plugins/common/spi_exports.h"
#include "plugins/ico/ico_decoder.h"

namespace {
constexpr const char* kInfo[4] = {"00IN", "ICO decoder for Pixvane", "*.ico;*.cur", "Windows icon"};
}

PIXVANE_SPI_PLUGIN(kInfo, pxv::spi::IsICO, 22, pxv::spi::DecodeICO)
