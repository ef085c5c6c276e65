#include "input/loader.h"

#include <atomic>
#include <filesystem>

#include "colour/pxdib.h"
#include "input/exif_orientation.h"
#include "input/jpeg_decoder.h"
#include "input/mip_reader.h"
#include "input/plugin_host.h"
#include "input/png_decoder.h"
#include "input/upright.h"
#include "platform/stream.h"

namespace pxv {

std::string LowerExtension(const std::string& fileName) {
  const std::size_t slash = fileName.rfind('/');
  const std::size_t dot = fileName.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string extension = fileName.substr(dot);
  for (char& c : extension)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return extension;
}

TDecoderChoice DecoderFor(const std::string& fileName) {
  const std::string extension = LowerExtension(fileName);
  if (extension == ".jpg" || extension == ".jpe" || extension == ".jpeg") return TDecoderChoice::JPEG;
  if (extension == ".png") return TDecoderChoice::PNG;
  if (extension == ".mip") return TDecoderChoice::MipPackage;
  if (extension == ".bmp") return TDecoderChoice::BMP;
  return TDecoderChoice::PlugIns;
}

namespace {

// Read by the thumbnail workers too.
std::atomic<bool> orientOnLoad = true;

bool Decode(const std::string& fileName, TMemoryStream& stream, TBitmap& target, const TLoadContext& context) {
  const std::span<const std::uint8_t> bytes(stream.Memory(), stream.Size());
  switch (DecoderFor(fileName)) {
    case TDecoderChoice::JPEG: DecodeJPEG(bytes, target, context.ShownWithin); return true;
    case TDecoderChoice::PNG: DecodePNG(bytes, target); return true;
    case TDecoderChoice::MipPackage: {
      TMipPackageReader reader;
      reader.SetFileName(fileName);
      reader.Open();
      return false;
    }
    case TDecoderChoice::BMP: {
      TPxDIB dib;
      dib.LoadFromStream(stream);
      stream.Clear();  // the reader copied the pixels: one copy of a big picture less at the peak
      dib.AssignTo(target);
      return true;
    }
    case TDecoderChoice::PlugIns: break;
  }
  return context.PlugIns != nullptr && context.PlugIns->LoadFromStream(stream, stream.Size(), target);
}

}  // namespace

void SetOrientOnLoad(bool on) { orientOnLoad = on; }
bool OrientOnLoad() { return orientOnLoad; }

bool LoadByExtension(const std::string& fileName, TBitmap& target, const TLoadContext& context) {
  bool loaded = false;
  std::error_code error;
  if (std::filesystem::is_regular_file(fileName, error)) {
    // The whole file, read once; every decoder works on this copy.
    TMemoryStream stream(ReadWholeFile(fileName));
    // Read before decoding: the BMP road releases the bytes early.
    const std::optional<int> orientation =
        OrientOnLoad() ? ExifOrientation({stream.Memory(), stream.Size()}) : std::nullopt;
    loaded = Decode(fileName, stream, target, context);
    if (loaded && orientation) TurnUpright(target, *orientation);
  }
  if (context.RedrawView) context.RedrawView();
  return loaded;
}

}  // namespace pxv
