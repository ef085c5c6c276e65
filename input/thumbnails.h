#pragma once
// The list viewer's pictures: which files of a folder it shows, and the
// 128 × 128 cell of each: the picture scaled to fit with its proportions
// kept, centred on the short side, and its name written over the top left.
#include <QImage>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/geometry.h"

namespace pxv {

class TSpiPlugIn;

inline constexpr int kThumbnailSize = 128;

// Whether the list viewer shows a file of that name: the lower-cased
// extension is ".png", ".jpg", ".bmp" or ".kvz".
bool IsListViewerPicture(const std::string& name);

// The list viewer's files of folder: not hidden, shown by the rule above, in
// the one name order.
std::vector<std::string> ListPictureFiles(const std::string& folder);

// Where a width × height picture lies in its cell: the long side 128, the
// other one in proportion (truncated), centred. Computed in 64 bits.
TRect ThumbnailPlace(int width, int height);

// One cell as a worker makes it: the scaled picture already in place in a
// black 128 × 128 bitmap (Place is empty when nothing was decoded), or the
// decoder's message.
struct TThumbnail {
  TBitmap Cell;
  TRect Place;
  std::string Error;
};

// Decodes the file through LoadByExtension into a temporary picture (JPEG at
// the smallest scale that covers the cell, under the automatic roads' picture
// budget) and makes its cell. Never throws: a file that fails gives a cell without picture and
// the failure's message.
TThumbnail MakeThumbnail(const std::string& path, TSpiPlugIn* plugIns);

// The finished cell image: the name written as "▼" + name at the top left (on
// the thread that owns the fonts), and transparent only outside the picture
// and the name, so black pixels of the picture stay black.
QImage FinishThumbnail(TThumbnail thumbnail, const std::string& displayName);

}  // namespace pxv
