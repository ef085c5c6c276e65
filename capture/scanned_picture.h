#pragma once
// Making the working picture from a scanned page.
#include <cstdint>
#include <span>

namespace pxv {

class TBitmap;

// The page (a packed DIB) read through the bitmap component and drawn 1:1
// into picture, which becomes 24 bits per pixel at the page's size. Raises
// EOutOfMemory when the 24-bit picture is over the budget; picture is then
// unchanged.
void PictureFromScannedPage(std::span<const std::uint8_t> packedDIB, TBitmap& picture);

}  // namespace pxv
