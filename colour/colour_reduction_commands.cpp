#include "colour/colour_reduction_commands.h"

#include "colour/pxdib.h"

namespace pxv {

void ReducePicture(TBitmap& picture, TPxPixelFormat target) {
  TPxDIB dib;
  dib.Assign(picture);
  dib.ReduceQuality = TPxReduceQuality::rqHigh;
  dib.SetPixelFormat(target);
  dib.AssignTo(picture);
}

void SaveReducedBMP(const TBitmap& picture, TPxPixelFormat target, TStream& out) {
  TPxDIB dib;
  dib.Assign(picture);
  dib.SetPixelFormat(target);
  dib.SaveToStream(out);
}

}  // namespace pxv
