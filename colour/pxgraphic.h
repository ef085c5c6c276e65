#pragma once
// TPxGraphic: what the bitmap component's graphic classes share with the
// platform's graphic objects: a change notification, the palette-modified flag,
// file loading through the stream operations and a clipboard format of their own.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "colour/pxdib_storage.h"
#include "platform/stream.h"

namespace pxv {

constexpr std::uint16_t CF_DIB = 8;

class TPxGraphic {
 public:
  virtual ~TPxGraphic() = default;

  virtual std::uint16_t ClipboardFormat() const = 0;
  virtual void LoadFromStream(TStream& stream) = 0;
  virtual void SaveToStream(TStream& stream) const = 0;
  // data is the clipboard's block of that format (empty: none).
  virtual void LoadFromClipboardFormat(std::uint16_t format, std::span<const std::uint8_t> data,
                                       TPxPalette palette) = 0;
  virtual void SaveToClipboardFormat(std::uint16_t& format, std::vector<std::uint8_t>& data,
                                     TPxPalette& palette) const = 0;

  // The whole file through LoadFromStream (EFOpenError when it cannot be read).
  void LoadFromFile(const std::string& fileName);
  // SaveToStream into the file; a failed save leaves an existing file as it was.
  void SaveToFile(const std::string& fileName) const;

  bool PaletteModified() const { return paletteModified_; }
  void SetPaletteModified(bool value) { paletteModified_ = value; }

  // Fired by every change of the picture.
  std::function<void(TPxGraphic& sender)> OnChange;

 protected:
  void Changed() {
    if (OnChange) OnChange(*this);
  }

 private:
  bool paletteModified_ = false;
};

}  // namespace pxv
