#pragma once
// The table of filter codes. Each filter family (colour, neighbourhood, mask,
// mosaic, geometry, font writer) lists its operations in a table of its own
// file and names it in filter_families.h; the runners find an operation here
// by its code. A code no family lists is not built: the runners leave the
// picture alone for it.
#include <any>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/bitmap.h"
#include "platform/geometry.h"

namespace pxv {

class TTC;

// The colour dialog's sliders as an operation receives them.
struct TColourSliders {
  int Red = 0;
  int Green = 0;
  int Blue = 0;
  int Alpha = 0;
};

// Everything a true-colour operation works with, gathered by the runner (and
// the code's parameter dialog) before it runs.
struct TFilterArguments {
  int Parameter = 0;      // code 25: the rainbow mask's dot-size step, 1 to 6
  TRect Area;             // the completed range selection, else the whole picture
  int Strength = 0;       // from the strength dialog
  TColourSliders Colour;  // from the colour dialog
  std::any Options;       // a family's own dialog settings, of a type its header names
};

// An operation of ApplyFilter, codes 12 to 38: works on a 24-bit picture in
// place (code 15 may leave another format: its mask is monochrome).
struct TTrueColourFilter {
  int Code = 0;
  void (*Run)(TBitmap& picture, const TFilterArguments& arguments) = nullptr;
  // The runner shows the operation's milliseconds (all codes but 13 and 15).
  bool Timed = true;
};

// The colour of a surface operation: the sliders of the colour dialog, each
// taken as its low 8 bits, and the alpha slider.
struct TSurfaceArguments {
  int Blue = 0;
  int Green = 0;
  int Red = 0;
  int Alpha = 0;
  // blue + 256 × green + 65536 × red, as a surface pixel value.
  std::uint32_t Colour() const {
    return std::uint32_t(Blue & 0xFF) | std::uint32_t(Green & 0xFF) << 8 | std::uint32_t(Red & 0xFF) << 16;
  }
};

// An operation of ApplySurfaceFilter, codes 2 to 11. RunOnSurface is the
// operation on the 32-bit surface; RunOnRows, where a family gives one, is the
// same operation on a 24-bit picture's rows, with a result byte for byte that
// of the surface road (tests hold every code to that), and it is what the
// runner then takes.
struct TSurfaceFilter {
  int Code = 0;
  void (*RunOnSurface)(TTC& surface, const TSurfaceArguments& arguments) = nullptr;
  void (*RunOnRows)(TBitmap& picture, const TSurfaceArguments& arguments) = nullptr;
};

// One family's operations.
struct TFilterFamily {
  std::span<const TTrueColourFilter> TrueColour;
  std::span<const TSurfaceFilter> Surface;
};

// The operation of a code, or null when no family has built it.
const TTrueColourFilter* FindTrueColourFilter(int code);
const TSurfaceFilter* FindSurfaceFilter(int code);

// Every family of the program, in the order of filter_families.h.
std::vector<TFilterFamily> FilterFamilies();

}  // namespace pxv
