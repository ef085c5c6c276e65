// The picture budget refuses hostile sizes only: a 20000 x 20000 true-colour
// picture (1.2 GB) still opens through the loading routine. The files are made
// in a temporary folder: the BMP as a sparse file (a header, then a hole of
// zero pixels), the JPEG as a small file whose frame header declares the size
// and whose data stops early, which libjpeg decodes as far as it goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "input/loader.h"
#include "platform/stream.h"
#include "../platform/temp_folder.h"

namespace pxv {
namespace {

namespace fs = std::filesystem;

constexpr int kSide = 20000;

void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(value >> (8 * i)));
}

fs::path SparseTrueColourBmp(const fs::path& folder) {
  const std::uint32_t rowBytes = kSide * 3;  // a multiple of 4
  const std::uint32_t pixelBytes = rowBytes * kSide;
  std::vector<std::uint8_t> header;
  header.push_back('B'), header.push_back('M');
  PutLe(header, 54 + pixelBytes, 4);
  PutLe(header, 0, 4);
  PutLe(header, 54, 4);
  for (const auto [value, bytes] : {std::pair{40u, 4}, {std::uint32_t(kSide), 4}, {std::uint32_t(kSide), 4},
                                   {1u, 2}, {24u, 2}, {0u, 4}, {pixelBytes, 4}, {3780u, 4}, {3780u, 4}, {0u, 4},
                                   {0u, 4}})
    PutLe(header, value, bytes);
  const fs::path path = folder / "large.bmp";
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(header.data()), 54);
  fs::resize_file(path, 54 + std::uintmax_t(pixelBytes));
  return path;
}

fs::path JpegDeclaringTheSize(const fs::path& folder) {
  auto bytes = ReadWholeFile(std::string(PIXVANE_TEST_DATA) + "/jpeg/colour.jpg");
  const std::uint8_t sof[] = {0xFF, 0xC0};
  const auto frame = std::search(bytes.begin(), bytes.end(), std::begin(sof), std::end(sof));
  // Frame header: marker, length (2), precision (1), height (2), width (2).
  for (const int offset : {5, 7}) {
    frame[offset] = std::uint8_t(kSide >> 8);
    frame[offset + 1] = std::uint8_t(kSide);
  }
  const fs::path path = folder / "large.jpg";
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return path;
}

class LargePictures : public TempFolderTest {};

TEST_F(LargePictures, TwentyThousandSquareTrueColourStillOpens) {
  const fs::path folder = PathOf("");
  for (const fs::path& file : {SparseTrueColourBmp(folder), JpegDeclaringTheSize(folder)}) {
    TBitmap picture;
    ASSERT_TRUE(LoadByExtension(file.string(), picture, {})) << file;
    EXPECT_EQ(picture.Width(), kSide) << file;
    EXPECT_EQ(picture.Height(), kSide) << file;
    EXPECT_EQ(picture.PixelFormat(), TPixelFormat::pf24bit) << file;
  }
}

}  // namespace
}  // namespace pxv
