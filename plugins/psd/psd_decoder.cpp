#include "plugins/psd/psd_decoder.h"

#include <cstring>
#include <vector>

#include "platform/picture_budget.h"
#include "plugins/common/byte_reader.h"

namespace pxv::spi {
namespace {

constexpr std::size_t kHeaderSize = 26;
constexpr std::uint32_t kLongestRun = 128;

enum TColourMode : std::uint32_t { kGrey = 1, kIndexed = 2, kRGB = 3, kCMYK = 4 };

struct TPSDHeader {
  std::uint32_t Channels, Height, Width, Depth, Mode;

  // The channels of the merged picture that make its colour.
  std::uint32_t ColourChannels() const { return Mode == kRGB ? 3 : Mode == kCMYK ? 4 : 1; }
  std::uint64_t RowBytes() const { return std::uint64_t(Width) * (Depth / 8); }
  bool Palette() const { return Mode == kGrey || Mode == kIndexed; }
};

TPSDHeader ReadHeader(std::span<const std::uint8_t> d) {
  return {U16Be(d, 12), U32Be(d, 14), U32Be(d, 18), U16Be(d, 22), U16Be(d, 24)};
}

bool ValidHeader(const TPSDHeader& h) {
  const bool mode = h.Mode == kGrey || h.Mode == kRGB || h.Mode == kCMYK || (h.Mode == kIndexed && h.Depth == 8);
  return mode && (h.Depth == 8 || h.Depth == 16) && h.Channels >= h.ColourChannels() && h.Channels <= 56 &&
         h.Width > 0 && h.Height > 0;
}

// Skips one of the sections that begin with their length; returns the offset after it.
std::size_t SkipSection(std::span<const std::uint8_t> d, std::size_t at) {
  const std::uint64_t end = std::uint64_t(at) + 4 + U32Be(d, at);
  if (end > d.size()) throw EBrokenData("PSD section ends early");
  return std::size_t(end);
}

// One PackBits row: its bytes must code exactly out.size() bytes, no fewer
// and no more (a row's count is all of its codes).
bool UnpackRow(std::span<const std::uint8_t> in, std::span<std::uint8_t> out) {
  std::size_t at = 0, done = 0;
  while (at < in.size()) {
    const int code = std::int8_t(in[at++]);
    if (code == -128) continue;
    const std::size_t count = code >= 0 ? std::size_t(code) + 1 : std::size_t(1 - code);
    const std::size_t needs = code >= 0 ? count : 1;
    if (in.size() - at < needs || out.size() - done < count) return false;
    if (code >= 0)
      std::memcpy(out.data() + done, in.data() + at, count);
    else
      std::memset(out.data() + done, in[at], count);
    at += needs;
    done += count;
  }
  return done == out.size();
}

// The colour channels of the merged picture as 8-bit planes, one after the other.
class TPlanes {
 public:
  TPlanes(const TPSDHeader& h) : h_(h), samples_(std::size_t(h.Width) * h.Height), planes_(samples_ * h.ColourChannels()) {}

  void PutRow(std::uint32_t channel, std::uint32_t y, std::span<const std::uint8_t> row) {
    std::uint8_t* out = Plane(channel) + std::size_t(y) * h_.Width;
    if (h_.Depth == 8) {
      std::memcpy(out, row.data(), h_.Width);
      return;
    }
    for (std::uint32_t x = 0; x < h_.Width; ++x) {
      const std::uint32_t v = std::uint32_t(row[2 * x]) << 8 | row[2 * x + 1];
      out[x] = std::uint8_t((v * 255 + 32767) / 65535);
    }
  }
  const std::uint8_t* Plane(std::uint32_t channel) const { return planes_.data() + samples_ * channel; }
  std::uint8_t* Plane(std::uint32_t channel) { return planes_.data() + samples_ * channel; }

 private:
  const TPSDHeader& h_;
  std::size_t samples_;
  std::vector<std::uint8_t> planes_;
};

void ReadRaw(std::span<const std::uint8_t> data, const TPSDHeader& h, TPlanes& planes) {
  const std::size_t rowBytes = std::size_t(h.RowBytes());
  for (std::uint32_t c = 0; c < h.ColourChannels(); ++c)
    for (std::uint32_t y = 0; y < h.Height; ++y)
      planes.PutRow(c, y, data.subspan((std::size_t(c) * h.Height + y) * rowBytes, rowBytes));
}

void ReadRunLength(std::span<const std::uint8_t> data, const TPSDHeader& h, TPlanes& planes) {
  // The byte count of every row of every channel, then the rows.
  const std::size_t rows = std::size_t(h.Channels) * h.Height;
  std::size_t at = 2 * rows;
  std::vector<std::uint8_t> row(std::size_t(h.RowBytes()));
  for (std::uint32_t c = 0; c < h.ColourChannels(); ++c)
    for (std::uint32_t y = 0; y < h.Height; ++y) {
      const std::size_t count = U16Be(data, 2 * (std::size_t(c) * h.Height + y));
      if (at > data.size() || data.size() - at < count || !UnpackRow(data.subspan(at, count), row))
        throw EBrokenData("PSD row ends early");
      planes.PutRow(c, y, row);
      at += count;
    }
}

std::uint8_t MulDiv255(std::uint32_t a, std::uint32_t b) {
  const std::uint32_t t = a * b + 128;
  return std::uint8_t(((t >> 8) + t) >> 8);
}

}  // namespace

bool IsPSD(std::span<const std::uint8_t> data) {
  return data.size() >= kHeaderSize && std::memcmp(data.data(), "8BPS", 4) == 0 && U16Be(data, 4) == 1 &&
         ValidHeader(ReadHeader(data));
}

TPictureBlocks DecodePSD(std::span<const std::uint8_t> d) {
  if (!IsPSD(d)) throw EBrokenData("not PSD");
  const TPSDHeader h = ReadHeader(d);
  const std::size_t modeData = kHeaderSize;
  if (h.Mode == kIndexed && U32Be(d, modeData) < 768) throw EBrokenData("PSD palette missing");
  const std::size_t imageData = SkipSection(d, SkipSection(d, SkipSection(d, modeData)));
  const std::uint32_t compression = U16Be(d, imageData);
  if (compression > 1) throw EBrokenData("PSD compression not read");

  const int bits = h.Palette() ? 8 : 24;
  CheckPictureBudget(h.Width, h.Height, bits);
  const std::span<const std::uint8_t> data = From(d, imageData + 2);
  const std::uint64_t rows = std::uint64_t(h.ColourChannels()) * h.Height;
  // A run-length row takes at least two bytes for every 128 of its bytes, after the table of counts.
  const std::uint64_t least = compression == 0 ? rows * h.RowBytes()
                                               : 2 * std::uint64_t(h.Channels) * h.Height +
                                                     rows * 2 * ((h.RowBytes() + kLongestRun - 1) / kLongestRun);
  CheckDataCanHold(data.size(), least, h.Width, h.Height);
  TPictureBlocks picture(h.Width, h.Height, bits, h.Palette() ? 256 : 0);
  picture.SetGreyPalette();
  for (int i = 0; i < 256 && h.Mode == kIndexed; ++i)
    picture.SetColour(i, d[modeData + 4 + i], d[modeData + 4 + 256 + i], d[modeData + 4 + 512 + i]);

  TPlanes planes(h);
  if (compression == 0)
    ReadRaw(data, h, planes);
  else
    ReadRunLength(data, h, planes);

  for (std::uint32_t y = 0; y < h.Height; ++y) {
    std::uint8_t* row = picture.Row(y);
    const std::size_t first = std::size_t(y) * h.Width;
    if (h.Palette()) {
      std::memcpy(row, planes.Plane(0) + first, h.Width);
      continue;
    }
    for (std::uint32_t x = 0; x < h.Width; ++x)
      for (std::uint32_t c = 0; c < 3; ++c) {
        const std::uint8_t stored = planes.Plane(c)[first + x];
        // CMYK is stored as what is left of the paper: the ink of each
        // colour taken away from what the black leaves, rounded.
        const std::uint32_t paper = h.Mode == kCMYK ? planes.Plane(3)[first + x] : 255;
        row[3 * x + 2 - c] = h.Mode == kCMYK ? std::uint8_t(paper - MulDiv255(255 - stored, paper)) : stored;
      }
  }
  return picture;
}

}  // namespace pxv::spi
