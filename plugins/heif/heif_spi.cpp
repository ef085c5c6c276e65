// HEIF.SPI: HEIF, HEIC and AVIF pictures over libheif.
#include <libheif/heif.h>

#include "plugins/common/spi_exports.h"
#include "plugins/heif/heif_decoder.h"

namespace {
constexpr const char* kInfo[4] = {"00IN", "HEIF and AVIF decoder for Pixvane (libheif)", "*.heic;*.heif;*.avif",
                                  "HEIF/AVIF image"};

// libheif sets up its decoders as it is loaded and keeps them until told to
// let go; without this, every unload of the plug-in leaves them behind.
struct TLibheifUse {
  TLibheifUse() { heif_init(nullptr); }
  ~TLibheifUse() { heif_deinit(); }
} libheifUse;
}  // namespace

PIXVANE_SPI_PLUGIN(kInfo, pxv::spi::IsHEIF, 64, pxv::spi::DecodeHEIF)
