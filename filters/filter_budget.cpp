#include "filters/filter_budget.h"

#include <limits>

#include "platform/picture_budget.h"

namespace pxv {
namespace {

std::uint64_t SaturatingSum(std::uint64_t a, std::uint64_t b) {
  return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

}  // namespace

std::uint64_t FilterRunBytes(std::uint64_t width, std::uint64_t height, int pictureBits, int workBits) {
  const std::uint64_t work = PictureBytes(width, height, workBits);
  return SaturatingSum(PictureBytes(width, height, pictureBits), SaturatingSum(work, work));
}

void CheckFilterRunFits(std::uint64_t width, std::uint64_t height, int pictureBits, int workBits) {
  CheckPictureBudgetBytes(width, height, FilterRunBytes(width, height, pictureBits, workBits));
}

}  // namespace pxv
