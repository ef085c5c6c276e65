#include "capture/scan_page.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "capture/twain_error.h"
#include "colour/bmp_header.h"
#include "platform/picture_budget.h"

namespace pxv {
namespace {

// Padding a device may add to each line beyond its pixels; more than this is
// taken for nonsense rather than buffered.
constexpr std::uint64_t kMaxLineWaste = 1 << 20;

bool IsChannelFrame(SANE_Frame format) {
  return format == SANE_FRAME_RED || format == SANE_FRAME_GREEN || format == SANE_FRAME_BLUE;
}

int SamplesPerPixel(SANE_Frame format) { return format == SANE_FRAME_RGB ? 3 : 1; }

// The frame type as the device sent it: a newer or faulty backend may send a
// number that is no SANE_Frame, which must not be read as one.
int FrameType(const SANE_Parameters& p) {
  int type;
  static_assert(sizeof type == sizeof p.format);
  std::memcpy(&type, &p.format, sizeof type);
  return type;
}

bool IsReadableFrame(const SANE_Parameters& p) {
  const int type = FrameType(p);
  if (type == SANE_FRAME_GRAY) return p.depth == 1 || p.depth == 8 || p.depth == 16;
  if (type >= SANE_FRAME_RGB && type <= SANE_FRAME_BLUE) return p.depth == 8 || p.depth == 16;
  return false;
}

[[noreturn]] void RefuseFrame(const std::string& why) {
  throw ETwainError(kSourceFailed, "The scanner sent a frame that cannot be read: " + why);
}

// The high byte of a 16-bit sample, which SANE sends in the host's byte order.
std::uint8_t HighByte(const std::uint8_t* sample) {
  std::uint16_t value;
  std::memcpy(&value, sample, sizeof value);
  return std::uint8_t(value >> 8);
}

// Where a channel frame's samples go in a blue, green, red pixel.
int ChannelOffset(SANE_Frame format) {
  return format == SANE_FRAME_RED ? 2 : format == SANE_FRAME_GREEN ? 1 : 0;
}

}  // namespace

void TScanPage::CheckFrame(const SANE_Parameters& p) const {
  if (!IsReadableFrame(p))
    RefuseFrame("format " + std::to_string(FrameType(p)) + " at " + std::to_string(p.depth) + " bits");
  if (p.pixels_per_line <= 0 || p.lines == 0 || p.lines < -1)
    RefuseFrame("size " + std::to_string(p.pixels_per_line) + " x " + std::to_string(p.lines));
  const std::uint64_t needed =
      (std::uint64_t(p.pixels_per_line) * std::uint64_t(p.depth) * SamplesPerPixel(p.format) + 7) / 8;
  if (p.bytes_per_line < 0 || std::uint64_t(p.bytes_per_line) < needed ||
      std::uint64_t(p.bytes_per_line) - needed > kMaxLineWaste)
    RefuseFrame(std::to_string(p.bytes_per_line) + " bytes for a line of " + std::to_string(p.pixels_per_line) +
                " pixels");
  if (started_ && (!channelFrames_ || !IsChannelFrame(p.format) || p.pixels_per_line != width_ ||
                   p.lines != expectedRows_))
    RefuseFrame("a frame that does not match the page's first frame");
}

void TScanPage::BeginFrame(const SANE_Parameters& parameters) {
  CheckFrame(parameters);
  if (!started_) {
    width_ = parameters.pixels_per_line;
    channelFrames_ = IsChannelFrame(parameters.format);
    outBits_ = parameters.format == SANE_FRAME_GRAY ? (parameters.depth == 1 ? 1 : 8) : 24;
    stride_ = (std::uint64_t(width_) * outBits_ + 31) / 32 * 4;
    expectedRows_ = parameters.lines;
    if (expectedRows_ > 0) {
      CheckPictureBudget(std::uint64_t(width_), std::uint64_t(expectedRows_), outBits_);
      rows_.assign(stride_ * std::uint64_t(expectedRows_), 0);
    }
    started_ = true;
  }
  // Later frames of a page of unknown height stop where the first one did.
  rowLimit_ = expectedRows_ >= 0 || pageRows_ == 0 ? expectedRows_ : pageRows_;
  frame_ = parameters;
  partial_.assign(std::size_t(parameters.bytes_per_line), 0);
  partialBytes_ = 0;
  rowsDone_ = 0;
}

std::uint8_t* TScanPage::GrowTo(std::int64_t rows) {
  const std::uint64_t bytes = std::uint64_t(rows) * stride_;
  if (bytes > rows_.size()) {
    CheckPictureBudget(std::uint64_t(width_), std::uint64_t(rows), outBits_);
    rows_.resize(bytes);
  }
  return rows_.data() + (std::uint64_t(rows) - 1) * stride_;
}

void TScanPage::StoreRow(const std::uint8_t* source) {
  std::uint8_t* target = GrowTo(rowsDone_ + 1);
  // Offsets in size_t: a single row may hold more bytes than an int counts.
  const std::size_t width = std::size_t(width_);
  const bool deep = frame_.depth == 16;
  switch (frame_.format) {
    case SANE_FRAME_GRAY:
      if (frame_.depth == 1) {
        for (std::size_t i = 0; i < (width + 7) / 8; ++i) target[i] = std::uint8_t(~source[i]);
      } else if (!deep) {
        std::memcpy(target, source, width);
      } else {
        for (std::size_t x = 0; x < width; ++x) target[x] = HighByte(source + 2 * x);
      }
      break;
    case SANE_FRAME_RGB:
      for (std::size_t x = 0; x < width; ++x) {
        std::uint8_t* pixel = target + 3 * x;
        if (deep) {
          const std::uint8_t* samples = source + 6 * x;
          pixel[0] = HighByte(samples + 4), pixel[1] = HighByte(samples + 2), pixel[2] = HighByte(samples);
        } else {
          const std::uint8_t* samples = source + 3 * x;
          pixel[0] = samples[2], pixel[1] = samples[1], pixel[2] = samples[0];
        }
      }
      break;
    default: {
      std::uint8_t* channel = target + ChannelOffset(frame_.format);
      for (std::size_t x = 0; x < width; ++x) channel[3 * x] = deep ? HighByte(source + 2 * x) : source[x];
    }
  }
  ++rowsDone_;
  pageRows_ = std::max(pageRows_, rowsDone_);
}

void TScanPage::Append(std::span<const std::uint8_t> bytes) {
  const std::size_t lineBytes = partial_.size();
  while (!bytes.empty()) {
    if (rowLimit_ >= 0 && rowsDone_ >= rowLimit_) return;
    if (partialBytes_ == 0 && bytes.size() >= lineBytes) {
      StoreRow(bytes.data());
      bytes = bytes.subspan(lineBytes);
      continue;
    }
    const std::size_t take = std::min(lineBytes - partialBytes_, bytes.size());
    std::memcpy(partial_.data() + partialBytes_, bytes.data(), take);
    partialBytes_ += take;
    bytes = bytes.subspan(take);
    if (partialBytes_ == lineBytes) {
      StoreRow(partial_.data());
      partialBytes_ = 0;
    }
  }
}

bool TScanPage::EndFrame() {
  partialBytes_ = 0;
  return frame_.last_frame != SANE_FALSE;
}

std::vector<std::uint8_t> TScanPage::PackedDIB() const {
  if (pageRows_ == 0) throw ETwainError(kSourceFailed, "The scanner sent no picture");
  const int colours = outBits_ == 1 ? 2 : outBits_ == 8 ? 256 : 0;
  TBitmapInfoHeader header;
  header.biWidth = width_;
  header.biHeight = std::int32_t(pageRows_);
  header.biBitCount = std::uint16_t(outBits_);
  header.biSizeImage = std::uint32_t(stride_ * std::uint64_t(pageRows_));
  header.biClrUsed = std::uint32_t(colours);
  const std::size_t tableBytes = std::size_t(colours) * sizeof(TRGBQuad);
  std::vector<std::uint8_t> dib(sizeof header + tableBytes + stride_ * std::uint64_t(pageRows_));
  std::memcpy(dib.data(), &header, sizeof header);
  for (int i = 0; i < colours; ++i) {
    const std::uint8_t level = std::uint8_t(colours == 2 ? i * 255 : i);
    const TRGBQuad entry{level, level, level, 0};
    std::memcpy(dib.data() + sizeof header + std::size_t(i) * sizeof entry, &entry, sizeof entry);
  }
  std::uint8_t* pixels = dib.data() + sizeof header + tableBytes;
  for (std::int64_t y = 0; y < pageRows_; ++y)
    std::memcpy(pixels + std::uint64_t(pageRows_ - 1 - y) * stride_, rows_.data() + std::uint64_t(y) * stride_,
                stride_);
  return dib;
}

}  // namespace pxv
