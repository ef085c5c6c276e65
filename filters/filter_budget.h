#pragma once
// What a filter run holds at its peak. The runners ask before they change
// anything, and so does every command that makes a picture (scaling), so that
// no command leaves a picture that the filters could not work on.
#include <cstdint>

namespace pxv {

// The bytes of one run on a width × height picture of pictureBits: the undo
// copy of the picture as it is, the picture brought to the operation's
// format (workBits, 24 or 32) and a working surface of that format.
std::uint64_t FilterRunBytes(std::uint64_t width, std::uint64_t height, int pictureBits, int workBits);

// Over the picture budget: EOutOfMemory "Image too big: W x H pixels", and
// nothing has changed yet.
void CheckFilterRunFits(std::uint64_t width, std::uint64_t height, int pictureBits, int workBits);

// The most demanding road: the 32-bit surface.
constexpr int kWidestFilterBits = 32;

}  // namespace pxv
