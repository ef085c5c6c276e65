#include "formats/jpeg_writer.h"

#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "written_files.h"

namespace pxv {
namespace {

std::vector<std::uint8_t> Written(const TBitmap& picture, int quality) {
  TMemoryStream out;
  WriteJPEG(picture, out, quality);
  return out.Bytes();
}

// What libjpeg itself reads from a file: header facts, tables and pixels.
struct Decoded {
  int width = 0, height = 0, components = 0;
  bool progressive = false;
  J_COLOR_SPACE colourSpace = JCS_UNKNOWN;
  std::vector<int> luminanceTable;
  std::vector<std::uint8_t> rgb;
};

struct DecodeErrors {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

Decoded DecodeWithLibjpeg(const std::vector<std::uint8_t>& file) {
  Decoded d;
  jpeg_decompress_struct cinfo{};
  DecodeErrors errors{};
  cinfo.err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<DecodeErrors*>(c->err)->jump, 1); };
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&cinfo);
    ADD_FAILURE() << "libjpeg refused the file";
    return d;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, file.data(), (unsigned long)file.size());
  jpeg_read_header(&cinfo, TRUE);
  d.width = int(cinfo.image_width);
  d.height = int(cinfo.image_height);
  d.components = cinfo.num_components;
  d.progressive = cinfo.progressive_mode;
  d.colourSpace = cinfo.jpeg_color_space;
  for (int i = 0; i < DCTSIZE2; ++i) d.luminanceTable.push_back(cinfo.quant_tbl_ptrs[0]->quantval[i]);
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  d.rgb.resize(std::size_t(d.width) * d.height * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = &d.rgb[std::size_t(cinfo.output_scanline) * d.width * 3];
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return d;
}

TEST(JPEGWriter, WritesABaselineSequentialColourFileThatDjpegReads) {
  const TBitmap picture = test::PatternPicture(70, 33, TPixelFormat::pf24bit);
  const auto file = Written(picture, 75);
  const Decoded d = DecodeWithLibjpeg(file);
  EXPECT_EQ(d.width, 70);
  EXPECT_EQ(d.height, 33);
  EXPECT_EQ(d.components, 3);
  EXPECT_EQ(d.colourSpace, JCS_YCbCr);
  EXPECT_FALSE(d.progressive);
  ASSERT_GE(file.size(), 4u);
  EXPECT_EQ(file[0], 0xFF);
  EXPECT_EQ(file[1], 0xD8);
  // SOF0, the baseline frame marker, and no other frame type.
  bool baselineFrame = false;
  for (std::size_t i = 0; i + 1 < file.size(); ++i)
    if (file[i] == 0xFF && file[i + 1] == 0xC0) baselineFrame = true;
  EXPECT_TRUE(baselineFrame);

  test::TTempFolder folder;
  test::WriteBytes(folder.Path("p.jpg"), file);
  EXPECT_EQ(test::RunQuietly("djpeg -outfile " + folder.Path("p.ppm") + " " + folder.Path("p.jpg")), 0);
  EXPECT_TRUE(std::filesystem::exists(folder.Path("p.ppm")));
}

TEST(JPEGWriter, KeepsTheColoursInTheirPlaces) {
  // Flat blocks of pure colours survive compression nearly unchanged.
  TBitmap picture(48, 16, TPixelFormat::pf24bit);
  const TColor colours[3] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 48; ++x) picture.SetPixel(x, y, colours[x / 16]);
  const Decoded d = DecodeWithLibjpeg(Written(picture, 95));
  for (int block = 0; block < 3; ++block) {
    const std::uint8_t* p = &d.rgb[(8 * 48 + block * 16 + 8) * 3];
    EXPECT_NEAR(p[0], GetRValue(colours[block]), 8) << block;
    EXPECT_NEAR(p[1], GetGValue(colours[block]), 8) << block;
    EXPECT_NEAR(p[2], GetBValue(colours[block]), 8) << block;
  }
}

TEST(JPEGWriter, TakesQualityZeroAsTheLowest) {
  const TBitmap picture = test::PatternPicture(40, 40, TPixelFormat::pf24bit);
  const auto lowest = Written(picture, 0);
  EXPECT_EQ(lowest, Written(picture, 1));
  // Baseline tables stop at 255, which the lowest quality reaches everywhere.
  EXPECT_EQ(DecodeWithLibjpeg(lowest).luminanceTable, std::vector<int>(DCTSIZE2, 255));
  EXPECT_EQ(DecodeWithLibjpeg(Written(picture, 100)).luminanceTable, std::vector<int>(DCTSIZE2, 1));
  EXPECT_LT(lowest.size(), Written(picture, 75).size());
}

TEST(JPEGWriter, RefusesAPictureThatIsNotTwentyFourBits) {
  TMemoryStream out;
  EXPECT_THROW(WriteJPEG(TBitmap(8, 8, TPixelFormat::pf32bit), out, 75), EInvalidGraphicOperation);
}

TEST(JPEGWriter, ReportsLibjpegsOwnMessage) {
  TMemoryStream out;
  try {
    WriteJPEG(TBitmap(70000, 1, TPixelFormat::pf24bit), out, 75);
    FAIL() << "no error";
  } catch (const EJPEGWriteError& e) {
    EXPECT_STREQ(e.what(), "Maximum supported image dimension is 65500 pixels");
  }
}

TEST(JPEGWriter, PassesOnTheStreamsError) {
  test::TFailingStream out(1000);
  EXPECT_THROW(WriteJPEG(test::PatternPicture(300, 300, TPixelFormat::pf24bit), out, 100), EWriteError);
}

}  // namespace
}  // namespace pxv
