#include "input/preview_loader.h"

#include <filesystem>

#include "formats/mag_picture.h"
#include "input/loader.h"
#include "platform/picture_budget.h"

namespace pxv {

bool LoadPreview(const std::string& fileName, TBitmap& preview, TSpiPlugIn* plugIns, const TFitBox& box) {
  const TPictureBudgetScope automatic(kAutomaticPicturePixels);
  if (LowerExtension(fileName) == ".mag") {
    std::error_code error;
    if (!std::filesystem::is_regular_file(fileName, error)) return false;
    TMagPicture mag;
    mag.LoadFromFile(fileName);
    mag.AssignTo(preview);
    return !preview.Empty();
  }
  return LoadByExtension(fileName, preview, TLoadContext{plugIns, {}, box});
}

}  // namespace pxv
