#pragma once
// The anti-aliased font writer: one line of text written with smoothed edges.
// The text is drawn at three times its size over the background enlarged
// three times, and the pixels the text reaches (its shape grown by one pixel)
// become the averages of their 3 × 3 blocks; every other pixel of the picture
// keeps its exact value.
#include <string>

#include "platform/bitmap.h"
#include "platform/canvas.h"

namespace pxv {

// One writing: what code 19 takes in TFilterArguments::Options, and what the
// text tool hands over.
struct TFontWriting {
  std::string Text;  // UTF-8, one line
  TFont Font;        // face, style and colour; the size comes from Size
  int Size = 9;      // points, rounded down to a multiple of 3
  int X = 0;         // the top-left of the text's cell on the picture
  int Y = 0;
};

// Writes the text onto the picture (any pixel format; palette pictures take
// the nearest entries). Only the part of the text's rectangle inside the
// picture is worked on, and its scratch pictures are checked against the
// picture budget first. An empty text, a size under 3 points or a text
// wholly outside the picture changes nothing.
void WriteAntialiasedText(TBitmap& picture, const TFontWriting& writing);

}  // namespace pxv
