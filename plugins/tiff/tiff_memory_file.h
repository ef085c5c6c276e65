#pragma once
// A TIFF file in memory opened through libtiff's client I/O, quiet, and with
// libtiff's own allocations held to what the file's bytes can fill.
#include <tiffio.h>

#include <cstdint>
#include <memory>
#include <span>

namespace pxv::spi {

struct TTiffCloser {
  void operator()(TIFF* tif) const { TIFFClose(tif); }
};
using TTiff = std::unique_ptr<TIFF, TTiffCloser>;

struct TMemoryFile {
  std::span<const std::uint8_t> Data;
  toff_t Position = 0;
};

// The first directory of the file, or nullptr when libtiff refuses it; the
// file must outlive the handle.
TTiff OpenTiffInMemory(TMemoryFile& file);

}  // namespace pxv::spi
