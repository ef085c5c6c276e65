#pragma once
// The neighbourhood filters of "特殊": each output pixel depends on the 3 × 3
// pixels around it. All work on a 24-bit picture (the runner has made it so).
#include "platform/bitmap.h"

namespace pxv {

// Code 14, "ボカシ": each channel the sum of the 3 × 3 neighbourhood div 9; a
// neighbour outside the picture counts as the centre pixel itself, so every
// pixel, borders included, is computed.
void Blur(TBitmap& picture);
// Code 17, "水彩・色抽出": each interior pixel becomes the k-th smallest (k 1 to
// 9) of its nine neighbours, ordered by the packed value B + 256 G + 65536 R,
// so the result is always one of them. The border keeps its pixels; k outside
// 1 to 9 (the strength dialog starts at 0) and pictures under 3 × 3 stay.
void RankFilter(TBitmap& picture, int k);
// The rank filter takes AVX2 lanes where the processor has them; tests turn
// them off to check the baseline lanes too.
void AllowRankFilterAvx2ForTesting(bool allowed);
// Code 38, "エッジ抽出": each channel of an interior pixel the clamped sum of
// its neighbourhood minus 9 × the centre; the border becomes white.
void EdgeExtract(TBitmap& picture);
// Code 36, "音速手抜きバイリニア": each row in place from left to right, each
// channel (partner + own) div 2 with the partner the already smoothed pixel
// before it (the unchanged second one for the first). Rows of one pixel stay.
void FastSmoothing(TBitmap& picture);

// A new 24-bit picture of the picture's size, all white as a newly made
// picture is: the frame the edge and custom filters leave uncomputed.
TBitmap WhitePictureLike(const TBitmap& picture);

}  // namespace pxv
