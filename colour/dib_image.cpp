#include "colour/dib_image.h"

#include <sys/mman.h>

#include <cstring>
#include <new>

#include "platform/exceptions.h"

namespace pxv {

TPixelBlock::TPixelBlock(std::size_t size, bool useFMO) : size_(size), mapped_(useFMO) {
  if (size == 0) {
    mapped_ = false;
    return;
  }
  if (useFMO) {
    // An anonymous mapping is zero-filled and returned to the system on release,
    // the stand-in for a paging-file-backed file mapping. Private, because no
    // other process ever maps it and shared pages cost half as much again to
    // fault in.
    void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw EOutOfResources("GetMemory: Cannot Make File Mapping Object");
    data_ = static_cast<std::uint8_t*>(p);
    return;
  }
  data_ = static_cast<std::uint8_t*>(std::calloc(size, 1));
  if (!data_) throw EOutOfMemory("Out of memory");
}

TPixelBlock::TPixelBlock(TPixelBlock&& other) noexcept
    : data_(other.data_), size_(other.size_), mapped_(other.mapped_) {
  other.data_ = nullptr;
  other.size_ = 0;
}

TPixelBlock& TPixelBlock::operator=(TPixelBlock&& other) noexcept {
  if (this != &other) {
    Release();
    data_ = other.data_;
    size_ = other.size_;
    mapped_ = other.mapped_;
    other.data_ = nullptr;
    other.size_ = 0;
  }
  return *this;
}

TPixelBlock::~TPixelBlock() { Release(); }

void TPixelBlock::Release() noexcept {
  if (!data_) return;
  if (mapped_)
    munmap(data_, size_);
  else
    std::free(data_);
  data_ = nullptr;
  size_ = 0;
}

TPixelBlock TPixelBlock::Clone() const {
  TPixelBlock copy(size_, mapped_);
  if (size_) std::memcpy(copy.data_, data_, size_);
  return copy;
}

}  // namespace pxv
