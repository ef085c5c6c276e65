#include "colour/colour_reduction_commands.h"

namespace pxv {

void ReducePicture(TBitmap& picture, TPxPixelFormat target, const TProgressEvent& progress) {
  TPxDIB dib;
  dib.OnProgress = progress;
  dib.Assign(picture);
  dib.ReduceQuality = TPxReduceQuality::rqHigh;
  dib.SetPixelFormat(target);
  dib.AssignTo(picture);
}

TBitmap ReducedForBMP(const TBitmap& picture, TPxPixelFormat target) {
  TPxDIB dib;
  dib.Assign(picture);
  dib.SetPixelFormat(target);
  TBitmap reduced;
  dib.AssignTo(reduced);
  return reduced;
}

void SaveReducedBMP(const TBitmap& picture, TPxPixelFormat target, TStream& out) {
  TPxDIB dib;
  dib.Assign(picture);
  dib.SetPixelFormat(target);
  dib.SaveToStream(out);
}

}  // namespace pxv
