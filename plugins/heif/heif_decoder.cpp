#include "plugins/heif/heif_decoder.h"

#include <libheif/heif.h>

#include <algorithm>
#include <memory>

#include "platform/picture_budget.h"

namespace pxv::spi {
namespace {

// What libheif holds while it decodes one pixel at most: up to four planes
// of 16-bit samples and the interleaved 8-bit colour it converts them to.
constexpr int kLibraryBitsPerPixel = 4 * 16 + 24;

using TContext = std::unique_ptr<heif_context, decltype(&heif_context_free)>;
using THandle = std::unique_ptr<heif_image_handle, decltype(&heif_image_handle_release)>;
using TImage = std::unique_ptr<heif_image, decltype(&heif_image_release)>;
using TOptions = std::unique_ptr<heif_decoding_options, decltype(&heif_decoding_options_free)>;

void Check(const heif_error& error, const char* what) {
  if (error.code != heif_error_Ok) throw EBrokenData(what);
}

}  // namespace

bool IsHEIF(std::span<const std::uint8_t> data) {
  // The file type box names a brand of the family: files whose main brand is
  // only the general "mif1" or a sequence's are read too when they hold a
  // picture libheif decodes, and refused when they do not.
  return heif_check_filetype(data.data(), int(std::min<std::size_t>(data.size(), 64))) != heif_filetype_no;
}

TPictureBlocks DecodeHEIF(std::span<const std::uint8_t> data) {
  if (!IsHEIF(data)) throw EBrokenData("not HEIF");
  TContext context(heif_context_alloc(), &heif_context_free);
  if (!context) throw std::bad_alloc();
  Check(heif_context_read_from_memory_without_copy(context.get(), data.data(), data.size(), nullptr),
        "damaged HEIF file");
  heif_image_handle* primary = nullptr;
  Check(heif_context_get_primary_image_handle(context.get(), &primary), "HEIF file without a picture");
  const THandle handle(primary, &heif_image_handle_release);
  const int width = heif_image_handle_get_width(handle.get());
  const int height = heif_image_handle_get_height(handle.get());
  if (width <= 0 || height <= 0) throw EBrokenData("bad HEIF picture size");
  // Compressed data has no least size per pixel: the budget alone bounds it,
  // for libheif's planes as for the picture.
  CheckPictureBudget(std::uint32_t(width), std::uint32_t(height), kLibraryBitsPerPixel);
  TPictureBlocks picture(std::uint32_t(width), std::uint32_t(height), 24);

  const TOptions options(heif_decoding_options_alloc(), &heif_decoding_options_free);
  if (!options) throw std::bad_alloc();
  options->convert_hdr_to_8bit = 1;
  heif_image* decoded = nullptr;
  Check(heif_decode_image(handle.get(), &decoded, heif_colorspace_RGB, heif_chroma_interleaved_RGB, options.get()),
        "damaged HEIF picture");
  const TImage image(decoded, &heif_image_release);
  int stride = 0;
  const std::uint8_t* plane = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
  if (plane == nullptr || heif_image_get_width(image.get(), heif_channel_interleaved) != width ||
      heif_image_get_height(image.get(), heif_channel_interleaved) != height ||
      heif_image_get_bits_per_pixel(image.get(), heif_channel_interleaved) != 24)
    throw EBrokenData("HEIF picture of another size");
  for (std::uint32_t y = 0; y < picture.Height(); ++y) {
    const std::uint8_t* source = plane + std::size_t(stride) * y;
    std::uint8_t* row = picture.Row(y);
    for (std::uint32_t x = 0; x < picture.Width(); ++x, source += 3, row += 3) {
      row[0] = source[2];
      row[1] = source[1];
      row[2] = source[0];
    }
  }
  return picture;
}

}  // namespace pxv::spi
