#pragma once
// TPxDIB: the program's device-independent bitmap. Usage everywhere: create,
// assign a TBitmap, work (pixels, colours, palette, pixel format), assign back
// or save. Copies share one TPxInternalDIB until one of them is written.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "colour/colour_reduction.h"
#include "colour/pxdib_errors.h"
#include "colour/pxdib_storage.h"
#include "colour/pxgraphic.h"
#include "platform/colour_types.h"
#include "platform/geometry.h"

namespace pxv {

class TBitmap;
enum class TPixelFormat;
class TCanvas;

enum class THalftoneDisplay { hdNone = 0, hdColor = 1, hdMono = 2 };
enum class TProgressStage { psStarting, psRunning, psEnding };
using TProgressEvent =
    std::function<void(TPxGraphic& sender, TProgressStage stage, int percentDone, const std::string& message)>;

class TPxDIB : public TPxGraphic {
 public:
  TPxDIB();
  ~TPxDIB() override;
  TPxDIB(const TPxDIB&) = delete;
  TPxDIB& operator=(const TPxDIB&) = delete;

  std::uint16_t ClipboardFormat() const override { return CF_DIB; }

  // A BMP file; on failure the object keeps its picture.
  void LoadFromStream(TStream& stream) override;
  void SaveToStream(TStream& stream) const override;
  // A packed DIB (format CF_DIB); the palette is not used.
  void LoadFromClipboardFormat(std::uint16_t format, std::span<const std::uint8_t> data,
                               TPxPalette palette) override;
  void SaveToClipboardFormat(std::uint16_t& format, std::vector<std::uint8_t>& data,
                             TPxPalette& palette) const override;

  // Shares the source's storage and takes its reduction and display settings.
  void Assign(const TPxDIB& source);
  // The bitmap's pixels at 1, 4, 8 or 24 bits (15, 16 and 32 bits become 24).
  void Assign(const TBitmap& source);
  // The blank 1 x 1 picture.
  void Assign(std::nullptr_t);
  void AssignTo(TPxDIB& destination) const { destination.Assign(*this); }
  // Same size, the storage's depth (RLE decoded), a copy of the palette.
  void AssignTo(TBitmap& destination) const;
  // The depth AssignTo gives the bitmap, without decoding anything.
  TPixelFormat BitmapPixelFormat() const;

  int Width() const;
  int Height() const;
  void SetWidth(int width);
  void SetHeight(int height);
  int BitCount() const;
  void SetBitCount(int bits);
  bool Empty() const;

  // hdColor: the engine's 215-colour halftone palette; hdMono: black and white;
  // otherwise the colour table's (null for a picture without one).
  TPxPalette Palette() const;
  // Up to 256 entries become the colour table; null clears it.
  void SetPalette(TPxPalette palette);
  TColor Colors(int index) const;
  void SetColors(int index, TColor colour);
  // Colour-table index (1, 4, 8 bits) or TColor (24 bits) at (x, y), y from the top.
  std::uint32_t Pixels(int x, int y) const;
  void SetPixels(int x, int y, std::uint32_t value);

  TPxPixelFormat PixelFormat() const;
  // Converts the picture through the colour-reduction engine, reporting the
  // palette-building reductions through OnProgress.
  void SetPixelFormat(TPxPixelFormat format);

  TPxReduceQuality ReduceQuality = TPxReduceQuality::rqLow;
  TColor MonoKeyColor = clWhite;
  THalftoneDisplay HalftoneDisplay() const { return halftoneDisplay_; }
  void SetHalftoneDisplay(THalftoneDisplay value);
  TProgressEvent OnProgress;

  bool UseFMO() const;
  void UniqueDIB();
  void UpdatePaletteModified();

  // The whole picture into rect of the canvas (halftone display: through the
  // engine's halftone at the rect's size). An empty rect draws nothing.
  void Draw(TCanvas& canvas, const TRect& rect);

  // The shared storage, for reading (tests, codecs).
  const TPxInternalDIB& InternalDIB() const { return Storage("TPxDIB.InternalDIB"); }

 private:
  friend class TPxDIBCanvas;

  TPxInternalDIB& Storage(const char* operation) const;
  void ReleaseInternalDIB();
  // Releases the current storage and takes the new one, then
  // UpdatePaletteModified and Changed.
  void InstallStorage(std::unique_ptr<TPxInternalDIB> storage);
  std::unique_ptr<TPxInternalDIB> NewStorage() const;
  void ResizeBlank(int width, int height, int colours, int bits);
  void CheckPixelAccess(int x, int y, const char* badType, const char* outOfRange) const;

  TPxInternalDIB* internal_ = nullptr;
  THalftoneDisplay halftoneDisplay_ = THalftoneDisplay::hdNone;
};

}  // namespace pxv
