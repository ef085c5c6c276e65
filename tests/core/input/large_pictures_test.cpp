// The picture budget and the rule that a file must be able to hold its
// picture refuse hostile files only: a 20000 x 20000 true-colour picture
// (1.2 GB) still opens through the loading routine, and so does its JPEG cut
// at half its length, which libjpeg decodes as far as it goes. The files are
// made in a temporary folder: the BMP as a sparse file (a header, then a hole
// of zero pixels), the JPEG as one flat colour, the fewest bytes a complete
// JPEG of that size can take.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <jpeglib.h>

#include "input/loader.h"
#include "platform/stream.h"
#include "support/temp_folder.h"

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

fs::path FlatJpeg(const fs::path& folder) {
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = info.image_height = kSide;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(std::size_t(kSide) * 3, 0x60);
  for (JSAMPROW rows[1] = {row.data()}; info.next_scanline < info.image_height;) jpeg_write_scanlines(&info, rows, 1);
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  const fs::path path = folder / "large.jpg";
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(buffer), std::streamsize(size));
  std::free(buffer);
  return path;
}

fs::path FirstHalfOf(const fs::path& file) {
  const std::vector<std::uint8_t> bytes = ReadWholeFile(file.string());
  const fs::path half = file.parent_path() / ("half_" + file.filename().string());
  std::ofstream(half, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size() / 2));
  return half;
}

class LargePictures : public TempFolderTest {};

TEST_F(LargePictures, TwentyThousandSquareTrueColourStillOpens) {
  const fs::path folder = PathOf("");
  const fs::path jpeg = FlatJpeg(folder);
  for (const fs::path& file : {SparseTrueColourBmp(folder), jpeg, FirstHalfOf(jpeg)}) {
    TBitmap picture;
    ASSERT_TRUE(LoadByExtension(file.string(), picture, {})) << file;
    EXPECT_EQ(picture.Width(), kSide) << file;
    EXPECT_EQ(picture.Height(), kSide) << file;
    EXPECT_EQ(picture.PixelFormat(), TPixelFormat::pf24bit) << file;
  }
}

}  // namespace
}  // namespace pxv
