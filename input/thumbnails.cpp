#include "input/thumbnails.h"

#include <cstdint>
#include <exception>

#include "input/loader.h"
#include "platform/canvas.h"
#include "platform/folder_listing.h"
#include "platform/picture_budget.h"
#include "platform/stretch.h"

namespace pxv {

bool IsListViewerPicture(const std::string& name) {
  const std::string extension = LowerExtension(name);
  return extension == ".png" || extension == ".jpg" || extension == ".bmp" || extension == ".kvz";
}

std::vector<std::string> ListPictureFiles(const std::string& folder) {
  return ListVisibleFiles(folder, &IsListViewerPicture);
}

TRect ThumbnailPlace(int width, int height) {
  const std::int64_t w = width, h = height;
  if (w <= 0 || h <= 0) return {};
  if (w > h) {
    const int scaled = int(h * kThumbnailSize / w);
    const int top = (kThumbnailSize - scaled) / 2;
    return Rect(0, top, kThumbnailSize, top + scaled);
  }
  const int scaled = int(w * kThumbnailSize / h);
  const int left = (kThumbnailSize - scaled) / 2;
  return Rect(left, 0, left + scaled, kThumbnailSize);
}

TThumbnail MakeThumbnail(const std::string& path, TSpiPlugIn* plugIns) {
  TThumbnail thumbnail;
  thumbnail.Cell = TBitmap(kThumbnailSize, kThumbnailSize, TPixelFormat::pf24bit);
  try {
    const TPictureBudgetScope automatic(kAutomaticPicturePixels);
    TBitmap picture;
    const TLoadContext load{plugIns, {}, {kThumbnailSize, kThumbnailSize}};
    if (!LoadByExtension(path, picture, load) || picture.Empty()) return thumbnail;
    const TRect place = ThumbnailPlace(picture.Width(), picture.Height());
    StretchNearest(picture, Rect(0, 0, picture.Width(), picture.Height()), thumbnail.Cell, place);
    thumbnail.Place = place;
  } catch (const std::bad_alloc&) {
    thumbnail.Error = "Out of memory";
  } catch (const std::exception& error) {
    thumbnail.Error = error.what();
  }
  return thumbnail;
}

QImage FinishThumbnail(TThumbnail thumbnail, const std::string& displayName) {
  TBitmap& cell = thumbnail.Cell;
  // The name's box is told from the background by drawing it on a copy too.
  TBitmap background = cell;
  TCanvas& canvas = cell.Canvas();
  canvas.Font.Color = clBlue;
  canvas.TextOut(0, 0, "▼" + displayName);
  QImage image(kThumbnailSize, kThumbnailSize, QImage::Format_ARGB32);
  const TRect& place = thumbnail.Place;
  for (int y = 0; y < kThumbnailSize; ++y) {
    const std::uint8_t* row = cell.ScanLine(y);
    const std::uint8_t* before = background.ScanLine(y);
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < kThumbnailSize; ++x) {
      const std::uint8_t* p = row + 3 * x;
      const bool inPicture = x >= place.Left && x < place.Right && y >= place.Top && y < place.Bottom;
      const bool written = p[0] != before[3 * x] || p[1] != before[3 * x + 1] || p[2] != before[3 * x + 2];
      out[x] = qRgba(p[2], p[1], p[0], inPicture || written ? 255 : 0);
    }
  }
  return image;
}

}  // namespace pxv
