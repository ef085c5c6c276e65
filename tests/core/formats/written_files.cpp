#include "written_files.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>

#include "platform/exceptions.h"
#include "platform/pixel_rows.h"

namespace pxv::test {

TBitmap PatternPicture(int width, int height, TPixelFormat format, unsigned seed) {
  std::mt19937 random(seed);
  TBitmap truecolour(width, height, TPixelFormat::pf24bit);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = truecolour.ScanLine(y);
    for (int x = 0; x < width; ++x) {
      const unsigned noise = random() & 0x1F;
      row[3 * x] = std::uint8_t(x * 255 / std::max(width - 1, 1));
      row[3 * x + 1] = std::uint8_t(y * 255 / std::max(height - 1, 1) ^ noise);
      row[3 * x + 2] = std::uint8_t((x + y) * 7 + noise);
    }
  }
  if (!IsPaletteFormat(format)) {
    truecolour.SetPixelFormat(format);
    return truecolour;
  }
  TBitmap indexed(width, height, format);
  const int entries = 1 << BitsPerPixel(format);
  std::vector<TRGBQuad> palette(entries);
  for (int i = 0; i < entries; ++i)
    palette[i] = {std::uint8_t(i * 37), std::uint8_t(255 - i), std::uint8_t(i * 11 + 3), 0};
  indexed.SetPalette(palette);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) indexed.SetIndex(x, y, random() % entries);
  return indexed;
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

int RunQuietly(const std::string& command) {
  const int status = std::system((command + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<TColor> PixelColours(const TBitmap& picture) {
  std::vector<TColor> colours;
  colours.reserve(std::size_t(picture.Width()) * picture.Height());
  const PixelRowReader reader(picture.PixelFormat(), picture.Palette());
  std::vector<TRGBQuad> row(picture.Width());
  for (int y = 0; y < picture.Height(); ++y) {
    reader.Read(picture.ScanLine(y), 0, picture.Width(), row.data());
    for (const auto& q : row) colours.push_back(ColorOf(q));
  }
  return colours;
}

namespace {
std::uint32_t BE32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}
}  // namespace

std::vector<PNGChunk> PNGChunks(const std::vector<std::uint8_t>& file) {
  std::vector<PNGChunk> chunks;
  std::size_t at = 8;
  while (at + 12 <= file.size()) {
    const std::uint32_t size = BE32(&file[at]);
    if (size > file.size() - at - 12) break;
    PNGChunk chunk;
    chunk.type.assign(reinterpret_cast<const char*>(&file[at + 4]), 4);
    chunk.data.assign(file.begin() + at + 8, file.begin() + at + 8 + size);
    chunk.crcGood = crc32(0, &file[at + 4], size + 4) == BE32(&file[at + 8 + size]);
    chunks.push_back(std::move(chunk));
    at += 12 + size;
  }
  return chunks;
}

std::vector<TColor> DecodeWithLibpng(const std::vector<std::uint8_t>& file, int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) {
    ADD_FAILURE() << image.message;
    return {};
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    ADD_FAILURE() << image.message;
    return {};
  }
  width = int(image.width);
  height = int(image.height);
  std::vector<TColor> colours;
  colours.reserve(rgb.size() / 3);
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) colours.push_back(RGB(rgb[i], rgb[i + 1], rgb[i + 2]));
  return colours;
}

void TFailingStream::Write(const void* buffer, std::size_t count) {
  if (Size() + count > limit_) throw EWriteError("Stream write error");
  TMemoryStream::Write(buffer, count);
}

}  // namespace pxv::test
