#include "platform/picture_budget.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <string>

#include "platform/exceptions.h"

namespace pxv {
namespace {

std::atomic<std::uint64_t> budgetOverride{0};
thread_local std::uint64_t scopePixels = 0;  // 0: no TPictureBudgetScope on this thread

std::uint64_t PhysicalMemoryBudget() {
  static const std::uint64_t budget = [] {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return std::uint64_t(1) << 32;
    return std::uint64_t(pages) / 4 * 3 * std::uint64_t(pageSize);
  }();
  return budget;
}

}  // namespace

std::uint64_t PictureBudgetBytes() {
  const std::uint64_t forced = budgetOverride.load(std::memory_order_relaxed);
  const std::uint64_t whole = forced != 0 ? forced : PhysicalMemoryBudget();
  return scopePixels != 0 ? std::min(whole, scopePixels * 4) : whole;
}

TPictureBudgetScope::TPictureBudgetScope(std::uint64_t pixels) : previous_(scopePixels) {
  scopePixels = previous_ != 0 ? std::min(previous_, pixels) : pixels;
}

TPictureBudgetScope::~TPictureBudgetScope() { scopePixels = previous_; }

void SetPictureBudgetBytesForTesting(std::uint64_t bytes) {
  budgetOverride.store(bytes, std::memory_order_relaxed);
}

std::uint64_t PictureBytes(std::uint64_t width, std::uint64_t height, int bitsPerPixel) {
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  if (bitsPerPixel <= 0) bitsPerPixel = 1;
  if (width > kMax / std::uint64_t(bitsPerPixel) - 31) return kMax;
  const std::uint64_t rowBytes = (width * std::uint64_t(bitsPerPixel) + 31) / 32 * 4;
  if (height != 0 && rowBytes > kMax / height) return kMax;
  return rowBytes * height;
}

bool FitsPictureBudget(std::uint64_t width, std::uint64_t height, int bitsPerPixel) {
  const std::uint64_t mostPixels = scopePixels != 0 ? std::min(scopePixels, kMaxPicturePixels) : kMaxPicturePixels;
  if (width != 0 && height > mostPixels / width) return false;
  return PictureBytes(width, height, bitsPerPixel) <= PictureBudgetBytes();
}

void RaisePictureTooBig(std::uint64_t width, std::uint64_t height) {
  throw EOutOfMemory("Image too big: " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
}

void CheckPictureBudget(std::uint64_t width, std::uint64_t height, int bitsPerPixel) {
  if (!FitsPictureBudget(width, height, bitsPerPixel)) RaisePictureTooBig(width, height);
}

void CheckPictureBudgetBytes(std::uint64_t width, std::uint64_t height, std::uint64_t bytes) {
  const bool tooManyPixels = width != 0 && height > kMaxPicturePixels / width;
  if (tooManyPixels || bytes > PictureBudgetBytes()) RaisePictureTooBig(width, height);
}

void CheckDataCanHold(std::uint64_t availableBytes, std::uint64_t leastBytes,
                      std::uint64_t width, std::uint64_t height) {
  if (availableBytes >= leastBytes) return;
  throw EInvalidGraphic("File too short for a " + std::to_string(width) + " x " + std::to_string(height) +
                        " picture");
}

}  // namespace pxv
