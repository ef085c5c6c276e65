#pragma once
// The colour filters: point operations on a 24-bit picture, in place. Each
// output pixel depends only on the same input pixel (binarise also on one
// threshold taken from the whole picture).
#include "filters/filter_table.h"
#include "platform/bitmap.h"

namespace pxv {

// Code 12, "色補正": each channel clamp(v + its slider), sliders −100 to 100.
void ColourCorrect(TBitmap& picture, const TColourSliders& sliders);
// Code 16, "コントラスト": each channel clamp(v + s / 100 × (v − 127.5)), s 0 to 100.
void Contrast(TBitmap& picture, int strength);
// Code 26, "相和": every channel the pixel's luminance (luminance.h).
void LuminanceGrey(TBitmap& picture);
// Code 27, "色相和": the running mix B′ = (B+G+R) div 3, G′ = (B′+G+R) div 3,
// R′ = (B′+G′+R) div 3.
void HueSum(TBitmap& picture);
// Code 28, "二値化": black pixels stay black; the others become black when
// their grey (B+G+R) div 3 is below the threshold, else white.
void Binarise(TBitmap& picture, int threshold);
// The threshold of "二値化": the most frequent grey of the picture.
int BinariseThreshold(const TBitmap& picture);
// Code 29, "スーパー二値化": each channel 255 from 128 up, else 0.
void SuperBinarise(TBitmap& picture);
// Codes 30 to 35, "色の削除": variant 0 keeps blue, 1 green, 2 red, 3 cyan,
// 4 yellow, 5 purple (the others become 0).
void DeleteColour(TBitmap& picture, int variant);
// Code 37, "マックス色値": the largest channel kept (blue before green before
// red on ties), the other two 0.
void MaxColour(TBitmap& picture);

// The colour filters of the surface runner, on 24-bit rows (the same bytes
// as their surface road): codes 2, 4, 8 and 9.
void Negative(TBitmap& picture);
void AndColour(TBitmap& picture, const TSurfaceArguments& colour);
void OrColour(TBitmap& picture, const TSurfaceArguments& colour);
// Each channel floor(a × v / 255) + floor((255 − a) × c / 255).
void Cellophane(TBitmap& picture, const TSurfaceArguments& colour);

}  // namespace pxv
