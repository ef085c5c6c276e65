#pragma once
// The mask and pattern filters of "マスク処理": operations that hide a picture
// reversibly by moving strips, columns or blocks, inverting or XOR-ing, so that
// the same operation again (the colour change three times) gives the picture
// back; and the monochrome mask of one colour. Each works in place on a 24-bit
// picture, on an area already ordered and clipped to the picture.
#include "platform/bitmap.h"
#include "platform/exceptions.h"
#include "platform/geometry.h"

namespace pxv {

// The FL mask refuses areas of more than 80 × 60 blocks.
class EFilterAreaTooLarge : public Exception { using Exception::Exception; };

// Code 20, "縦ガラス処理": strips 8 columns wide from the area's left edge, each
// mirrored left-right in place; the columns left over at the right stay.
void VerticalGlass(TBitmap& picture, const TRect& area);
// Code 21, "横ガラス処理": strips 8 rows high, each turned upside down in place.
void HorizontalGlass(TBitmap& picture, const TRect& area);
// Code 22, "Ｗｉｎマスク": columns permuted in groups of 16 from the area's left
// edge by a permutation that is its own inverse. A last group that would reach
// past the picture's right edge is left as it is.
void WinMask(TBitmap& picture, const TRect& area);
// Code 23, "ＦＬマスク": the area's 8 × 8 blocks reversed along a spiral, the
// blocks that move inverted. EFilterAreaTooLarge over 80 × 60 blocks.
void FLMask(TBitmap& picture, const TRect& area);
// Code 24, "色変化": every pixel (B, G, R) becomes (G, R, B).
void ColourChange(TBitmap& picture, const TRect& area);
// Code 25, "レインボウマスク": cells of dotSize pixels XOR-ed with diagonal bands
// of red, green and blue; dotTag 1 to 6 gives dot sizes 1, 2, 4, 8, 16, 32.
void RainbowMask(TBitmap& picture, const TRect& area, int dotTag);
// Code 15, "指定色のマスク作成": a 1-bit picture, palette black and white, white
// where the pixel has exactly the colour of pixel (0, 0). An empty picture
// stays as it is.
void ColourMask(TBitmap& picture);

// The spiral order of the FL mask over cols × rows blocks: block positions
// (column, row), both from 1, row 1 at the top.
std::vector<TPoint> FLSpiral(int cols, int rows);

}  // namespace pxv
