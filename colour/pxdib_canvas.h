#pragma once
// TPxDIBCanvas: a TCanvas over the pixels of a TPxDIB. The platform canvas
// draws on a TBitmap, so the canvas works on a TBitmap copy of the DIB's rows
// (same depth, same palette) and writes them back into the DIB's pixel block
// when it is destroyed; until then the DIB shows the pixels from before.
#include "colour/pxdib.h"
#include "platform/bitmap.h"

namespace pxv {

class TPxDIBCanvas {
 public:
  // The DIB must keep its pixels in an anonymous mapping (UseFMO) and be
  // uncompressed, else EPxDIBCanvasFailed "TPxDIBCanvas.Create: Cannot Create
  // Canvas". Makes the DIB's storage its own.
  explicit TPxDIBCanvas(TPxDIB& dib);
  // Writes the drawing back, then UpdatePaletteModified and Changed on the DIB.
  // If the DIB was given another picture meanwhile, the drawing is dropped.
  ~TPxDIBCanvas();
  TPxDIBCanvas(const TPxDIBCanvas&) = delete;
  TPxDIBCanvas& operator=(const TPxDIBCanvas&) = delete;

  TCanvas& Canvas() { return bitmap_.Canvas(); }

 private:
  void WriteBack();

  TPxDIB& dib_;
  const TPxInternalDIB* storage_;
  TBitmap bitmap_;
};

}  // namespace pxv
