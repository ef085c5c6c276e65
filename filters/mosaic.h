#pragma once
// The mosaic of "モザイクパターン": a pass redraws a picture as cells, each
// painted as one shape in the colour of its top-left pixel in the source.
// Passes paint over what the preview already shows, and the pen width a line
// shape sets stays for later rectangles and circles, so both are state the
// caller keeps between passes.
#include <cstdint>
#include <functional>
#include <random>

#include "platform/bitmap.h"

namespace pxv {

enum class TMosaicShape { Square, Circle, Line, ThinLine, RandomNumber, RandomJapanese };

struct TMosaicSettings {
  int CellWidth = 16;   // 1 to 100
  int CellHeight = 16;  // 1 to 100
  TMosaicShape Shape = TMosaicShape::Square;
};

// What lasts from one pass to the next while the dialog is open.
struct TMosaicState {
  int PenWidth = 1;
  std::mt19937 Random{std::random_device{}()};  // the numbers of "ランダム数字"; tests seed it
};

// The progress shown after cell column `column` of `columns`: Trunc(column /
// (columns − 1) × 100), and 100 for a single column.
int MosaicProgress(int column, int columns);

// Code 13 of the true-colour runner takes the dialog's finished mosaic as a
// TBitmap in TFilterArguments::Options.

// One drawing pass onto preview (24-bit) with the colours of source, of the
// same size. progress(percent) runs after every cell column. A picture
// smaller than one cell draws nothing.
void MosaicPass(TBitmap& preview, const TBitmap& source, const TMosaicSettings& settings, TMosaicState& state,
                const std::function<void(int percent)>& progress = {});

}  // namespace pxv
