#include "filters/pixel_loops.h"

namespace pxv {

void ApplyChannelTables(TBitmap& picture, const TChannelTable& blue, const TChannelTable& green,
                        const TChannelTable& red) {
  ForEachPixel(picture, [&](std::uint8_t* p) {
    p[0] = blue[p[0]];
    p[1] = green[p[1]];
    p[2] = red[p[2]];
  });
}

}  // namespace pxv
