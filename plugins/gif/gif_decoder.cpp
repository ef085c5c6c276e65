#include "plugins/gif/gif_decoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/picture_budget.h"

namespace pxv::spi {
namespace {

// An LZW code of at least one bit stands for a string of at most 4096
// pixels, so a file can fill at most 8 * 4096 pixels per byte.
constexpr std::uint64_t kMaxPixelsPerByte = 8 * 4096;
constexpr int kMaxColours = 256;

struct TSource {
  std::span<const std::uint8_t> Data;
  std::size_t At = 0;
};

int Read(GifFileType* gif, GifByteType* buffer, int size) {
  auto& source = *static_cast<TSource*>(gif->UserData);
  const std::size_t n = std::min(std::size_t(std::max(size, 0)), source.Data.size() - source.At);
  std::memcpy(buffer, source.Data.data() + source.At, n);
  source.At += n;
  return int(n);
}

void Close(GifFileType* gif) {
  int error = 0;
  DGifCloseFile(gif, &error);
}

using TGif = std::unique_ptr<GifFileType, decltype(&Close)>;

// Reads the records before the first frame up to its descriptor; returns the
// transparent index its graphic control extension sets, or -1.
int SeekFirstFrame(GifFileType* gif) {
  int transparent = -1;
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif, &type) != GIF_OK) throw EBrokenData("damaged GIF data");
    if (type == TERMINATE_RECORD_TYPE) throw EBrokenData("GIF without a picture");
    if (type == IMAGE_DESC_RECORD_TYPE) {
      if (DGifGetImageDesc(gif) != GIF_OK) throw EBrokenData("damaged GIF frame");
      return transparent;
    }
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) != GIF_OK) throw EBrokenData("damaged GIF extension");
    if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4)
      transparent = (block[1] & 1) != 0 ? block[4] : -1;
    while (block != nullptr)
      if (DGifGetExtensionNext(gif, &block) != GIF_OK) throw EBrokenData("damaged GIF extension");
  }
}

// The frame's colours, with one entry (its own, or one more) that shows the
// background: transparent pixels, indices beyond the map and the screen
// around the frame take it.
struct TPalette {
  GifColorType Colours[kMaxColours];
  int Count = 0;
  int Background = 0;
};

TPalette MakePalette(const GifFileType& gif, int transparent) {
  TPalette palette;
  const ColorMapObject* map = gif.Image.ColorMap != nullptr ? gif.Image.ColorMap : gif.SColorMap;
  if (map != nullptr) {
    palette.Count = std::clamp(map->ColorCount, 1, kMaxColours);
    std::copy_n(map->Colors, palette.Count, palette.Colours);
  } else {  // no colour map at all: grey levels
    palette.Count = kMaxColours;
    for (int i = 0; i < kMaxColours; ++i) palette.Colours[i] = {GifByteType(i), GifByteType(i), GifByteType(i)};
  }
  const bool global = map != nullptr && map == gif.SColorMap;
  const bool hasBackground = gif.SColorMap != nullptr && gif.SBackGroundColor < gif.SColorMap->ColorCount;
  const GifColorType background = hasBackground ? gif.SColorMap->Colors[gif.SBackGroundColor] : GifColorType{0, 0, 0};
  const auto same = [&](const GifColorType& c) {
    return c.Red == background.Red && c.Green == background.Green && c.Blue == background.Blue;
  };
  if (transparent >= 0 && transparent < palette.Count) {
    palette.Background = transparent;
    palette.Colours[transparent] = background;
  } else if (global && hasBackground) {
    palette.Background = gif.SBackGroundColor;
  } else if (const auto* found = std::find_if(palette.Colours, palette.Colours + palette.Count, same);
             found != palette.Colours + palette.Count) {
    palette.Background = int(found - palette.Colours);
  } else if (palette.Count < kMaxColours) {
    palette.Background = palette.Count;
    palette.Colours[palette.Count++] = background;
  } else {
    const auto distance = [&](const GifColorType& c) {
      const auto d = [](int a, int b) { return (a - b) * (a - b); };
      return d(c.Red, background.Red) + d(c.Green, background.Green) + d(c.Blue, background.Blue);
    };
    palette.Background = int(std::min_element(palette.Colours, palette.Colours + palette.Count,
                                              [&](const auto& a, const auto& b) { return distance(a) < distance(b); }) -
                             palette.Colours);
  }
  return palette;
}

// The rows of an interlaced frame in the order they are stored.
std::vector<int> RowOrder(int height, bool interlaced) {
  std::vector<int> rows;
  rows.reserve(std::size_t(height));
  if (!interlaced) {
    for (int y = 0; y < height; ++y) rows.push_back(y);
    return rows;
  }
  constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass)
    for (int y = kStart[pass]; y < height; y += kStep[pass]) rows.push_back(y);
  return rows;
}

}  // namespace

bool IsGIF(std::span<const std::uint8_t> data) {
  return data.size() >= 6 && (std::memcmp(data.data(), "GIF87a", 6) == 0 || std::memcmp(data.data(), "GIF89a", 6) == 0);
}

TPictureBlocks DecodeGIF(std::span<const std::uint8_t> data) {
  if (!IsGIF(data)) throw EBrokenData("not GIF");
  TSource source{data};
  int error = 0;
  TGif gif(DGifOpen(&source, Read, &error), &Close);
  if (!gif) throw EBrokenData("damaged GIF header");
  const int transparent = SeekFirstFrame(gif.get());
  const GifImageDesc frame = gif->Image;
  if (frame.Width <= 0 || frame.Height <= 0 || frame.Left < 0 || frame.Top < 0)
    throw EBrokenData("bad GIF frame size");
  const std::uint32_t width = std::uint32_t(std::max(gif->SWidth, frame.Left + frame.Width));
  const std::uint32_t height = std::uint32_t(std::max(gif->SHeight, frame.Top + frame.Height));
  const std::uint64_t pixels = std::uint64_t(width) * height;
  CheckDataCanHold(data.size(), (pixels + kMaxPixelsPerByte - 1) / kMaxPixelsPerByte, width, height);

  const TPalette palette = MakePalette(*gif, transparent);
  TPictureBlocks picture(width, height, 8, palette.Count);
  for (int i = 0; i < palette.Count; ++i)
    picture.SetColour(i, palette.Colours[i].Red, palette.Colours[i].Green, palette.Colours[i].Blue);
  for (std::uint32_t y = 0; y < height; ++y) std::memset(picture.Row(y), palette.Background, width);

  std::vector<GifPixelType> line(std::size_t(frame.Width));
  for (const int y : RowOrder(frame.Height, frame.Interlace)) {
    if (DGifGetLine(gif.get(), line.data(), frame.Width) != GIF_OK) throw EBrokenData("GIF data ends early");
    std::uint8_t* row = picture.Row(std::uint32_t(frame.Top + y)) + frame.Left;
    for (int x = 0; x < frame.Width; ++x)
      row[x] = line[std::size_t(x)] == transparent || line[std::size_t(x)] >= palette.Count
                   ? std::uint8_t(palette.Background)
                   : line[std::size_t(x)];
  }
  return picture;
}

}  // namespace pxv::spi
