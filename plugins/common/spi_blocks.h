#pragma once
// What every shipped decoder plug-in shares: the information strings, the two
// malloc blocks a decoded picture is handed over in, and the mapping of
// failures to the interface's return codes (nothing may cross the C
// interface). The plug-ins speak only input/spi_plugin.h; this is plain C++
// without Qt, linked into each of them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <span>
#include <stdexcept>

#include "input/spi_plugin.h"
#include "platform/exceptions.h"

#define PIXVANE_SPI_EXPORT extern "C" __attribute__((visibility("default")))

namespace pxv::spi {

// The data is not a picture of the format, or is damaged: the host goes on to
// the next plug-in.
class EBrokenData : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Copies information string infono ("00IN", plug-in name, mask, format name).
int CopyInfo(const char* const (&strings)[4], int infono, char* buf, int buflen);

// A picture of 8 bits with a palette or of 24 bits (blue, green, red), rows
// top-down and padded to 4 bytes, in the blocks the host takes over. The size
// is checked against the program's picture budget before anything is
// allocated (EOutOfMemory).
class TPictureBlocks {
 public:
  TPictureBlocks(std::uint32_t width, std::uint32_t height, int bits, int colours = 0);

  std::uint32_t Width() const { return width_; }
  std::uint32_t Height() const { return height_; }
  std::size_t RowBytes() const { return rowBytes_; }
  std::uint8_t* Row(std::uint32_t y) { return pixels_.get() + rowBytes_ * y; }
  // Palette entry i as blue, green, red, 0.
  void SetColour(int i, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
  // Every palette entry i as the grey of level i.
  void SetGreyPalette();
  // Gives both blocks to the host.
  void HandOver(void** pHBInfo, void** pHBm);

 private:
  using TBlock = std::unique_ptr<std::uint8_t, decltype(&std::free)>;
  std::uint32_t width_, height_;
  std::size_t rowBytes_;
  int colours_;
  TBlock info_{nullptr, &std::free};
  TBlock pixels_{nullptr, &std::free};
};

// Runs decode, which fills the blocks or throws; returns SPI_ALL_RIGHT or the
// code of the failure.
template <class Decode>
int Guarded(Decode&& decode) {
  try {
    decode();
    return SPI_ALL_RIGHT;
  } catch (const EOutOfMemory&) {
    return SPI_NO_MEMORY;
  } catch (const std::bad_alloc&) {
    return SPI_NO_MEMORY;
  } catch (...) {
    return SPI_BROKEN_DATA;
  }
}

// The checks of GetPicture's arguments every plug-in makes: the data in memory.
inline bool ValidCall(const char* buf, int32_t len, unsigned int flag, void** pHBInfo, void** pHBm) {
  return (flag & 7) == 1 && buf != nullptr && len >= 0 && pHBInfo != nullptr && pHBm != nullptr;
}

inline std::span<const std::uint8_t> Bytes(const char* buf, int32_t len) {
  return {reinterpret_cast<const std::uint8_t*>(buf), std::size_t(len)};
}

}  // namespace pxv::spi
