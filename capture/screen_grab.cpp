#include "capture/screen_grab.h"

#include <bit>

#include "capture/x_connection.h"
#include "platform/picture_budget.h"

namespace pxv {
namespace {

// Rows asked for in one request, so one reply stays a few megabytes.
constexpr int kBandRows = 256;

// How the server lays out the pixels of the root window's depth.
struct TScreenFormat {
  int BitsPerPixel = 0;
  int ScanlinePad = 0;
  bool BigEndian = false;
  std::uint32_t Masks[3] = {};  // red, green, blue
};

std::optional<TScreenFormat> RootFormat(const TXConnection& x) {
  const xcb_setup_t* setup = xcb_get_setup(x.Raw());
  TScreenFormat format;
  format.BigEndian = setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
  for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem > 0; xcb_format_next(&it))
    if (it.data->depth == x.Screen().root_depth) {
      format.BitsPerPixel = it.data->bits_per_pixel;
      format.ScanlinePad = it.data->scanline_pad;
    }
  for (auto depths = xcb_screen_allowed_depths_iterator(&x.Screen()); depths.rem > 0; xcb_depth_next(&depths))
    for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem > 0; xcb_visualtype_next(&visuals))
      if (visuals.data->visual_id == x.Screen().root_visual) {
        if (visuals.data->_class != XCB_VISUAL_CLASS_TRUE_COLOR &&
            visuals.data->_class != XCB_VISUAL_CLASS_DIRECT_COLOR)
          return std::nullopt;
        format.Masks[0] = visuals.data->red_mask;
        format.Masks[1] = visuals.data->green_mask;
        format.Masks[2] = visuals.data->blue_mask;
      }
  const bool known = format.BitsPerPixel == 16 || format.BitsPerPixel == 24 || format.BitsPerPixel == 32;
  if (!known || format.ScanlinePad < 8 || format.Masks[0] == 0) return std::nullopt;
  return format;
}

std::uint32_t ReadPixel(const std::uint8_t* p, int bytes, bool bigEndian) {
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= std::uint32_t(p[bigEndian ? bytes - 1 - i : i]) << (8 * i);
  return value;
}

// The channel under mask, scaled to 0..255.
std::uint8_t Channel(std::uint32_t pixel, std::uint32_t mask) {
  const int shift = std::countr_zero(mask);
  const int width = std::popcount(mask);
  const std::uint32_t value = (pixel & mask) >> shift;
  if (width >= 8) return std::uint8_t(value >> (width - 8));
  return std::uint8_t((value * 255 + ((1u << width) - 1) / 2) / ((1u << width) - 1));
}

// Copies rows [top, top + rows) of the visible part into the picture at (dx, dy).
bool CopyBand(TXConnection& x, const TScreenFormat& format, const QRect& band, int dx, int dy, TBitmap& picture) {
  TReply<xcb_get_image_reply_t> image(xcb_get_image_reply(
      x.Raw(),
      xcb_get_image(x.Raw(), XCB_IMAGE_FORMAT_Z_PIXMAP, x.Root(), std::int16_t(band.x()), std::int16_t(band.y()),
                    std::uint16_t(band.width()), std::uint16_t(band.height()), ~0u),
      nullptr));
  if (!image) return false;
  const int pixelBytes = format.BitsPerPixel / 8;
  const std::size_t stride =
      (std::size_t(band.width()) * std::size_t(format.BitsPerPixel) + format.ScanlinePad - 1) /
      format.ScanlinePad * format.ScanlinePad / 8;
  if (std::size_t(xcb_get_image_data_length(image.get())) < stride * std::size_t(band.height())) return false;
  const std::uint8_t* data = xcb_get_image_data(image.get());
  for (int y = 0; y < band.height(); ++y) {
    const std::uint8_t* source = data + std::size_t(y) * stride;
    std::uint8_t* target = picture.ScanLine(dy + y) + std::size_t(dx) * 3;
    for (int i = 0; i < band.width(); ++i, source += pixelBytes, target += 3) {
      const std::uint32_t pixel = ReadPixel(source, pixelBytes, format.BigEndian);
      target[0] = Channel(pixel, format.Masks[2]);
      target[1] = Channel(pixel, format.Masks[1]);
      target[2] = Channel(pixel, format.Masks[0]);
    }
  }
  return true;
}

}  // namespace

std::optional<TBitmap> GrabScreenArea(TXConnection& x, const QRect& area) {
  if (!x.Connected() || area.isEmpty()) return std::nullopt;
  const std::optional<TScreenFormat> format = RootFormat(x);
  if (!format) return std::nullopt;
  CheckPictureBudget(std::uint64_t(area.width()), std::uint64_t(area.height()), 24);
  TBitmap picture(area.width(), area.height(), TPixelFormat::pf24bit);
  const QRect visible = area.intersected(QRect(0, 0, x.Width(), x.Height()));
  for (int top = visible.top(); top <= visible.bottom(); top += kBandRows) {
    const QRect band(visible.left(), top, visible.width(), std::min(kBandRows, visible.bottom() + 1 - top));
    if (!CopyBand(x, *format, band, visible.left() - area.left(), top - area.top(), picture)) return std::nullopt;
  }
  return picture;
}

}  // namespace pxv
