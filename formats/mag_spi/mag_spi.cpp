// MAG.SPI: the MAG decoder plug-in. It speaks the "00IN" import interface of
// input/spi_plugin.h and decodes with the program's own MAG reader, so a MAG
// file opens exactly as the codec reads it. Rows are handed over bottom-up
// with the file's 16- or 256-entry palette.
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <iterator>
#include <memory>
#include <new>
#include <span>

#include "formats/mag_decoder.h"
#include "formats/mag_errors.h"
#include "input/spi_plugin.h"

#define MAG_SPI_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr const char* kInfo[] = {"00IN", "MAG decoder for Pixvane", "*.mag", "MAki chan Graphic format"};
constexpr std::size_t kInfoHeaderSize = 40;

using TMallocBlock = std::unique_ptr<void, decltype(&std::free)>;
using pxv::mag::WriteU16;
using pxv::mag::WriteU32;

// BITMAPINFOHEADER followed by the colour table.
void* MakeInfoBlock(std::span<const std::uint8_t> data, const pxv::mag::TMagLayout& layout) {
  const pxv::mag::TMagGeometry& g = layout.Geometry;
  const std::size_t colours = std::size_t(g.Colours());
  auto* info = static_cast<std::uint8_t*>(std::calloc(1, kInfoHeaderSize + 4 * colours));
  if (info == nullptr) return nullptr;
  WriteU32(info + 0, kInfoHeaderSize);
  WriteU32(info + 4, std::uint32_t(g.Width));
  WriteU32(info + 8, std::uint32_t(g.Height));  // positive: bottom-up rows
  WriteU16(info + 12, 1);                        // planes
  WriteU16(info + 14, g.Colours256 ? 8 : 4);
  WriteU32(info + 20, std::uint32_t(g.RowBytes() * std::size_t(g.Height)));
  WriteU32(info + 32, std::uint32_t(colours));
  WriteU32(info + 36, std::uint32_t(colours));
  static_assert(sizeof(pxv::TRGBQuad) == 4);
  pxv::mag::ReadMagPalette(data, layout, reinterpret_cast<pxv::TRGBQuad*>(info + kInfoHeaderSize));
  return info;
}

}  // namespace

MAG_SPI_EXPORT int GetPluginInfo(int infono, char* buf, int buflen) {
  if (infono < 0 || infono >= int(std::size(kInfo)) || buf == nullptr || buflen <= 0) return 0;
  const std::size_t n = std::min(std::strlen(kInfo[infono]), std::size_t(buflen) - 1);
  std::memcpy(buf, kInfo[infono], n);
  buf[n] = '\0';
  return int(n);
}

// The host hands over at least 2048 readable bytes, so the signature can be
// compared in full.
MAG_SPI_EXPORT int IsSupported(const char* /*filename*/, uintptr_t dw) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(dw);
  if (data == nullptr) return 0;
  return pxv::mag::HasMagSignature({data, pxv::mag::kSignature.size()}) ? 1 : 0;
}

MAG_SPI_EXPORT int GetPicture(const char* buf, int32_t len, unsigned int flag, void** pHBInfo, void** pHBm,
                              SPI_PROGRESS progress, intptr_t lData) {
  if ((flag & 7) != 1 || buf == nullptr || len < 0 || pHBInfo == nullptr || pHBm == nullptr)
    return SPI_NOT_SUPPORTED;
  const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(buf), std::size_t(len));
  try {
    const pxv::mag::TMagLayout layout = pxv::mag::ReadMagLayout(data);
    const pxv::mag::TMagGeometry& g = layout.Geometry;
    if (progress != nullptr && progress(0, g.Height, lData) != 0) return SPI_ABORT;
    const std::size_t rowBytes = g.RowBytes();  // a multiple of 4: no row padding
    TMallocBlock info(MakeInfoBlock(data, layout), &std::free);
    TMallocBlock pixels(std::malloc(rowBytes * std::size_t(g.Height)), &std::free);
    if (info == nullptr || pixels == nullptr) return SPI_NO_MEMORY;
    auto* lastRow = static_cast<std::uint8_t*>(pixels.get()) + rowBytes * std::size_t(g.Height - 1);
    pxv::mag::DecodeMagPixels(data, layout, lastRow, -std::ptrdiff_t(rowBytes));
    if (progress != nullptr) progress(g.Height, g.Height, lData);
    *pHBInfo = info.release();
    *pHBm = pixels.release();
    return SPI_ALL_RIGHT;
  } catch (const pxv::EMagError&) {
    return pxv::mag::HasMagSignature(data) ? SPI_BROKEN_DATA : SPI_UNKNOWN_FORMAT;
  } catch (const std::bad_alloc&) {
    return SPI_NO_MEMORY;
  } catch (const pxv::EOutOfMemory&) {  // over the picture budget
    return SPI_NO_MEMORY;
  } catch (...) {  // nothing may cross the C interface
    return SPI_BROKEN_DATA;
  }
}
