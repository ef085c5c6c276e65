#include "plugins/common/spi_blocks.h"

#include <algorithm>
#include <cstring>

#include "platform/picture_budget.h"

namespace pxv::spi {
namespace {

constexpr std::size_t kInfoHeaderSize = 40;

void PutU16(std::uint8_t* p, std::uint16_t v) {
  p[0] = std::uint8_t(v);
  p[1] = std::uint8_t(v >> 8);
}

void PutU32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(v >> (8 * i));
}

}  // namespace

int CopyInfo(const char* const (&strings)[4], int infono, char* buf, int buflen) {
  if (infono < 0 || infono >= 4 || buf == nullptr || buflen <= 0) return 0;
  const std::size_t n = std::min(std::strlen(strings[infono]), std::size_t(buflen) - 1);
  std::memcpy(buf, strings[infono], n);
  buf[n] = '\0';
  return int(n);
}

TPictureBlocks::TPictureBlocks(std::uint32_t width, std::uint32_t height, int bits, int colours)
    : width_(width), height_(height), colours_(colours) {
  if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF)
    throw EBrokenData("bad picture size");
  CheckPictureBudget(width, height, bits);
  rowBytes_ = std::size_t(PictureBytes(width, 1, bits));
  info_.reset(static_cast<std::uint8_t*>(std::calloc(1, kInfoHeaderSize + 4 * std::size_t(colours))));
  pixels_.reset(static_cast<std::uint8_t*>(std::calloc(height, rowBytes_)));
  if (!info_ || !pixels_) throw std::bad_alloc();
  std::uint8_t* h = info_.get();
  PutU32(h + 0, kInfoHeaderSize);
  PutU32(h + 4, width);
  PutU32(h + 8, std::uint32_t(-std::int32_t(height)));  // negative: top-down rows
  PutU16(h + 12, 1);
  PutU16(h + 14, std::uint16_t(bits));
  PutU32(h + 20, std::uint32_t(std::min<std::uint64_t>(rowBytes_ * height, 0xFFFFFFFF)));
  PutU32(h + 32, std::uint32_t(colours));
  PutU32(h + 36, std::uint32_t(colours));
}

void TPictureBlocks::SetColour(int i, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  if (i < 0 || i >= colours_) return;
  std::uint8_t* entry = info_.get() + kInfoHeaderSize + 4 * std::size_t(i);
  entry[0] = blue;
  entry[1] = green;
  entry[2] = red;
}

void TPictureBlocks::SetGreyPalette() {
  for (int i = 0; i < colours_; ++i) SetColour(i, std::uint8_t(i), std::uint8_t(i), std::uint8_t(i));
}

void TPictureBlocks::HandOver(void** pHBInfo, void** pHBm) {
  *pHBInfo = info_.release();
  *pHBm = pixels_.release();
}

}  // namespace pxv::spi
