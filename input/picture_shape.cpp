#include "input/picture_shape.h"

#include <filesystem>
#include <utility>

#include "colour/pxdib.h"
#include "input/exif_orientation.h"
#include "input/jpeg_decoder.h"
#include "input/png_decoder.h"
#include "platform/stream.h"

namespace pxv {

namespace {

// The shape as LoadByExtension turns the picture upright: a quarter turn swaps the sides.
std::optional<TPictureShape> Upright(std::optional<TPictureShape> shape, std::span<const std::uint8_t> bytes) {
  const std::optional<int> orientation = OrientOnLoad() ? ExifOrientation(bytes) : std::nullopt;
  if (shape && orientation && *orientation >= 5) std::swap(shape->Width, shape->Height);
  return shape;
}

}  // namespace

std::optional<TPictureShape> ReadPictureShape(const std::string& fileName, const TLoadContext& context) {
  std::error_code error;
  const TDecoderChoice choice = DecoderFor(fileName);
  const bool ownHeader =
      choice == TDecoderChoice::JPEG || choice == TDecoderChoice::PNG || choice == TDecoderChoice::BMP;
  if (!ownHeader || !std::filesystem::is_regular_file(fileName, error)) {
    // Whatever the loader makes of it, as it makes it.
    TBitmap picture;
    if (!LoadByExtension(fileName, picture, context)) return std::nullopt;
    return TPictureShape{picture.Width(), picture.Height(), picture.PixelFormat()};
  }
  TMemoryStream stream(ReadWholeFile(fileName));
  const std::span<const std::uint8_t> bytes(stream.Memory(), stream.Size());
  if (choice == TDecoderChoice::JPEG) return Upright(ReadJPEGShape(bytes), bytes);
  if (choice == TDecoderChoice::PNG) return ReadPNGShape(bytes);
  TPxDIB dib;
  dib.LoadFromStream(stream);
  return TPictureShape{dib.Width(), dib.Height(), dib.BitmapPixelFormat()};
}

}  // namespace pxv
