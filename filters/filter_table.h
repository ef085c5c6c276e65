#pragma once
// The table of filters. Each filter family (colour, neighbourhood, mask,
// mosaic, geometry, font writer) lists its operations in a table of its own
// file and names it in filter_families.h. A row describes its filter whole:
// its code, the menu item that runs it, the dialog that asks its arguments
// with their ranges and defaults, and the operation; the main window runs
// every row through one command, and the runners find an operation here by
// its code. A code no family lists is not built: the runners leave the
// picture alone for it.
#include <any>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/bitmap.h"
#include "platform/geometry.h"

namespace pxv {

class TTC;

// The filter codes. Codes 2 to 11 run on the surface road (ApplySurfaceFilter),
// 12 to 38 on the true-colour road (ApplyFilter).
enum class TFilterCode : int {
  Negative = 2,
  Cellophane = 4,
  AndColour = 8,
  OrColour = 9,
  Mirror = 10,
  UpsideDown = 11,
  ColourCorrect = 12,
  MosaicPattern = 13,
  Blur = 14,
  ColourMask = 15,
  Contrast = 16,
  Watercolour = 17,
  CustomFilter = 18,
  AntialiasFont = 19,
  VerticalGlass = 20,
  HorizontalGlass = 21,
  WinMask = 22,
  FLMask = 23,
  ColourChange = 24,
  RainbowMask = 25,
  LuminanceSum = 26,
  HueSum = 27,
  Binarise = 28,
  SuperBinarise = 29,
  // "色の削除": every colour but the one named deleted.
  KeepBlue = 30,
  KeepYellowGreen = 31,
  KeepRed = 32,
  KeepAqua = 33,
  KeepYellow = 34,
  KeepPurple = 35,
  FastSmoothing = 36,
  MaxColour = 37,
  EdgeExtract = 38,
};

// The dialog a filter's command shows for its arguments.
enum class TFilterDialogKind {
  None,
  Strength,      // "パワーチェンジャー": one argument
  Colour,        // "色の設定": red, green, blue, and alpha when a fourth argument is named
  CustomKernel,  // "カスタムフィルタ", opened with the emboss kernel
  FontWriter,    // "アンチエイリアスフォントライター"; its close box cancels
  MosaicSize,    // the mosaic's size dialog; cancelling it cancels
};

// One argument the dialog asks for: its name, range and starting value.
struct TFilterArgument {
  const char* Name = nullptr;  // null: no such argument
  int Minimum = 0;
  int Maximum = 0;
  int Default = 0;
};

// The colour dialog's arguments: red, green, blue, and alpha when withAlpha,
// all over one range.
constexpr std::array<TFilterArgument, 4> ColourArguments(int minimum, int maximum, int start, bool withAlpha) {
  return {{{"red", minimum, maximum, start},
           {"green", minimum, maximum, start},
           {"blue", minimum, maximum, start},
           {withAlpha ? "alpha" : nullptr, minimum, maximum, start}}};
}

// How a filter presents itself: the menu item that runs it (its component
// name and caption) and what its dialog asks. A row whose item opens a
// submenu is run by each of the submenu's items, with the item's Tag as the
// parameter (the first argument describes its range).
struct TFilterCommand {
  const char* MenuItem = nullptr;
  const char* Caption = nullptr;
  TFilterDialogKind Dialog = TFilterDialogKind::None;
  std::array<TFilterArgument, 4> Arguments{};
};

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
  int Parameter = 0;      // the rainbow mask's dot-size step, 1 to 6 (its item's Tag)
  TRect Area;             // the completed range selection, else the whole picture
  int Strength = 0;       // from the strength dialog
  TColourSliders Colour;  // from the colour dialog
  std::any Options;       // a family's own dialog settings, of a type its header names
};

// An operation of ApplyFilter, codes 12 to 38: works on a 24-bit picture in
// place (the colour mask may leave another format: its mask is monochrome).
struct TTrueColourFilter {
  TFilterCode Code{};
  TFilterCommand Command;
  void (*Run)(TBitmap& picture, const TFilterArguments& arguments) = nullptr;
  // The runner shows the operation's milliseconds (all but the mosaic pattern
  // and the colour mask).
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
  TFilterCode Code{};
  TFilterCommand Command;
  void (*RunOnSurface)(TTC& surface, const TSurfaceArguments& arguments) = nullptr;
  void (*RunOnRows)(TBitmap& picture, const TSurfaceArguments& arguments) = nullptr;
};

// One family's operations.
struct TFilterFamily {
  std::span<const TTrueColourFilter> TrueColour;
  std::span<const TSurfaceFilter> Surface;
};

// The operation of a code, or null when no family has built it.
const TTrueColourFilter* FindTrueColourFilter(TFilterCode code);
const TSurfaceFilter* FindSurfaceFilter(TFilterCode code);

// Every family of the program, in the order of filter_families.h.
std::vector<TFilterFamily> FilterFamilies();

}  // namespace pxv
