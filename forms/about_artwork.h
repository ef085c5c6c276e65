#pragma once
// The artwork of the about box, which is also the first working picture:
// 400 × 200 pixels, 8 bits per pixel with its own palette.
#include "platform/bitmap.h"

namespace pxv {

inline constexpr int kArtworkWidth = 400;
inline constexpr int kArtworkHeight = 200;

// Mount Fuji at dusk over a sea of seigaiha waves, a rising sun, falling
// blossom petals, the program's name in both scripts and a red seal.
TBitmap DrawAboutArtwork();

}  // namespace pxv
