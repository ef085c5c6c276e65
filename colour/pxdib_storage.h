#pragma once
// TPxInternalDIB: the storage of one picture, shared copy-on-write by the
// TPxDIB objects that hold it (RefCount of them).
#include <cstdint>
#include <memory>
#include <vector>

#include "colour/dib_image.h"
#include "colour/pixel_format.h"
#include "platform/stream.h"

namespace pxv {

// A logical palette: the colours of a colour table, shared by its holders.
// Null stands for no palette.
using TPxPalette = std::shared_ptr<const std::vector<TRGBQuad>>;

// Whether new objects keep their pixels in an anonymous mapping.
extern bool PxDIBUseFMODefault;

class TPxInternalDIB {
 public:
  // The blank storage: 1 x 1 pixel, 8 bits, 256 black colour entries.
  explicit TPxInternalDIB(bool useFMO);
  TPxInternalDIB(const TPxInternalDIB&) = delete;
  TPxInternalDIB& operator=(const TPxInternalDIB&) = delete;

  std::int32_t RefCount = 1;

  // width > 0, height != 0 (negative: rows top-down), 0 <= colours <= 256,
  // bits 1, 4, 8 or 24; zero pixels and colour table. Else EPxDIBInvalidDIBPara
  // "TPxInternalDIB.CreateDIB: Invalid Parameters".
  void CreateDIB(int width, int height, int colours, int bits);

  const TDIBImage& Image() const { return image_; }
  // Direct access for writers of pixels and colours; call UpdatePalette after.
  TDIBImage& MutableImage() { return image_; }
  int Width() const { return image_.Width(); }
  int Height() const { return image_.Height(); }
  bool UseFMO() const { return useFMO_; }

  TPxPixelFormat GetPixelFormat() const;
  // Replaces header, colour table and pixels, then UpdatePalette.
  void Install(TDIBImage image);
  // Drops the cached palette and sets PaletteChanged; only on an unshared
  // storage ("TPxInternalDIB.UpdatePalette: RefCount Must be 1").
  void UpdatePalette();
  bool PaletteChanged = false;

  // The palette built from the colour table on first use (null without colours).
  TPxPalette GetPalette();
  // Takes over a palette handle built outside (TPxDIB.Palette).
  void AdoptPalette(TPxPalette palette) { palette_ = std::move(palette); }

  // A storage of its own with copies of header, colours and pixels.
  std::unique_ptr<TPxInternalDIB> Clone() const;

  void LoadFromStream(TStream& stream);
  void SaveToStream(TStream& stream) const;

 private:
  TDIBImage image_;
  TPxPalette palette_;
  bool useFMO_;
};

}  // namespace pxv
