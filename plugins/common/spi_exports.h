#pragma once
// The three exports of a decoder plug-in whose reader is a sniff function and
// a decode function over the file in memory:
//   bool Sniff(std::span<const std::uint8_t>)       on the first SniffBytes bytes
//   TPictureBlocks Decode(std::span<const std::uint8_t>)
// The host offers at least 2048 readable bytes to IsSupported, so any
// SniffBytes up to that may be looked at.
#include "plugins/common/spi_blocks.h"

#define PIXVANE_SPI_PLUGIN(info, Sniff, SniffBytes, Decode)                                                    \
  static_assert((SniffBytes) <= 2048);                                                                        \
  PIXVANE_SPI_EXPORT int GetPluginInfo(int infono, char* buf, int buflen) {                                   \
    return pxv::spi::CopyInfo(info, infono, buf, buflen);                                                     \
  }                                                                                                           \
  PIXVANE_SPI_EXPORT int IsSupported(const char*, uintptr_t dw) {                                             \
    const auto* data = reinterpret_cast<const std::uint8_t*>(dw);                                             \
    return data != nullptr && Sniff({data, std::size_t(SniffBytes)}) ? 1 : 0;                                 \
  }                                                                                                           \
  PIXVANE_SPI_EXPORT int GetPicture(const char* buf, int32_t len, unsigned int flag, void** pHBInfo,          \
                                    void** pHBm, SPI_PROGRESS, intptr_t) {                                    \
    if (!pxv::spi::ValidCall(buf, len, flag, pHBInfo, pHBm)) return SPI_NOT_SUPPORTED;                        \
    return pxv::spi::Guarded([&] { Decode(pxv::spi::Bytes(buf, len)).HandOver(pHBInfo, pHBm); });             \
  }
