#include "plugins/tiff/tiff_memory_file.h"

#include <algorithm>
#include <cstring>

#include "platform/picture_budget.h"

namespace pxv::spi {
namespace {

tmsize_t Read(thandle_t handle, void* buffer, tmsize_t size) {
  auto& file = *static_cast<TMemoryFile*>(handle);
  if (size <= 0 || file.Position >= file.Data.size()) return 0;
  const std::size_t n = std::min<std::size_t>(std::size_t(size), file.Data.size() - file.Position);
  std::memcpy(buffer, file.Data.data() + file.Position, n);
  file.Position += n;
  return tmsize_t(n);
}
tmsize_t Write(thandle_t, void*, tmsize_t) { return 0; }
toff_t Seek(thandle_t handle, toff_t offset, int whence) {
  auto& file = *static_cast<TMemoryFile*>(handle);
  const toff_t base = whence == SEEK_CUR ? file.Position : whence == SEEK_END ? file.Data.size() : 0;
  file.Position = base + offset;
  return file.Position;
}
int Close(thandle_t) { return 0; }
toff_t Size(thandle_t handle) { return static_cast<TMemoryFile*>(handle)->Data.size(); }
int Map(thandle_t handle, void** base, toff_t* size) {
  auto& file = *static_cast<TMemoryFile*>(handle);
  *base = const_cast<std::uint8_t*>(file.Data.data());
  *size = file.Data.size();
  return 1;
}
void Unmap(thandle_t, void*, toff_t) {}

// A plug-in stays quiet: the host goes on to the next one.
int Quiet(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// libtiff's largest single allocation: what deflate could expand the whole
// file into, at least 64 MB (directories and codec state of ordinary files),
// never beyond the picture budget.
tmsize_t LargestAllocation(std::size_t fileBytes) {
  const std::uint64_t proportional = std::max<std::uint64_t>(fileBytes * kMaxDeflateRatio, 64u << 20);
  return tmsize_t(std::min(proportional, PictureBudgetBytes()));
}

}  // namespace

TTiff OpenTiffInMemory(TMemoryFile& file) {
  std::unique_ptr<TIFFOpenOptions, decltype(&TIFFOpenOptionsFree)> options(TIFFOpenOptionsAlloc(),
                                                                           &TIFFOpenOptionsFree);
  if (!options) return nullptr;
  TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), LargestAllocation(file.Data.size()));
  TIFFOpenOptionsSetErrorHandlerExtR(options.get(), Quiet, nullptr);
  TIFFOpenOptionsSetWarningHandlerExtR(options.get(), Quiet, nullptr);
  return TTiff(TIFFClientOpenExt("memory", "r", &file, Read, Write, Seek, Close, Size, Map, Unmap, options.get()));
}

}  // namespace pxv::spi
