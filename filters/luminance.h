#pragma once
// The luminance of a pixel, as "相和" and the histogram's "輝度" take it: in
// exact integers. The extended-precision 0.299 R + 0.587 G + 0.114 B lies a
// hair below the whole number for some greys (63, 126, 215, 229, 252) and
// would truncate them one level darker.
namespace pxv {

constexpr int LuminanceOf(int blue, int green, int red) { return (299 * red + 587 * green + 114 * blue) / 1000; }

}  // namespace pxv
