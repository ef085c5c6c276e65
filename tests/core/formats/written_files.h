#pragma once
// Pictures, folders and independent readers for the tests of the writers.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/stream.h"
#include "support/temp_folder.h"

namespace pxv::test {

// A picture of the format filled with a reproducible pattern of noise and
// gradients; palette formats get a palette of 2^bits distinct colours.
TBitmap PatternPicture(int width, int height, TPixelFormat format, unsigned seed = 1);

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

// Exit status of a program run through the shell with its output discarded.
int RunQuietly(const std::string& command);

// The colour of every pixel, row by row (0x00BBGGRR).
std::vector<TColor> PixelColours(const TBitmap& picture);

// One chunk of a PNG file, and whether its CRC-32 is right.
struct PNGChunk {
  std::string type;
  std::vector<std::uint8_t> data;
  bool crcGood = false;
};
std::vector<PNGChunk> PNGChunks(const std::vector<std::uint8_t>& file);

// The pixels libpng decodes from a PNG file, as colours; width and height too.
std::vector<TColor> DecodeWithLibpng(const std::vector<std::uint8_t>& file, int& width, int& height);

// A stream that accepts the first limit bytes and then raises EWriteError, as a
// full disk does.
class TFailingStream : public TMemoryStream {
 public:
  explicit TFailingStream(std::size_t limit) : limit_(limit) {}
  void Write(const void* buffer, std::size_t count) override;

 private:
  std::size_t limit_;
};

}  // namespace pxv::test
