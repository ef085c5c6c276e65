// LoadByExtension of a 24-megapixel JPEG and PNG file against decoding the
// same bytes, already in memory, with libjpeg or libpng alone into a plain
// buffer of rows.
#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <random>

#include "formats/jpeg_writer.h"
#include "formats/png_writer.h"
#include "input/loader.h"

namespace pxv {
namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

// Waves of colour with grain, something like a photograph.
TBitmap Scene() {
  TBitmap scene(kWidth, kHeight, TPixelFormat::pf24bit);
  std::minstd_rand grain(11);
  for (int y = 0; y < kHeight; ++y) {
    std::uint8_t* bgr = scene.ScanLine(y);
    for (int x = 0; x < kWidth; ++x, bgr += 3) {
      const double wave = std::sin(x / 300.0) * std::cos(y / 200.0);
      const int g = int(grain() % 7);
      bgr[0] = std::uint8_t(128 + 100 * wave + g);
      bgr[1] = std::uint8_t((x + y) / 40 + g);
      bgr[2] = std::uint8_t(255 - y / 16 - g);
    }
  }
  return scene;
}

struct TEncodedFile {
  std::string Path;
  std::vector<std::uint8_t> Bytes;
};

const TEncodedFile& Encoded(const char* extension) {
  static std::map<std::string, TEncodedFile> files;
  auto& file = files[extension];
  if (file.Path.empty()) {
    static const TBitmap scene = Scene();
    TMemoryStream out;
    if (std::strcmp(extension, ".jpg") == 0)
      WriteJPEG(scene, out, 90);
    else
      WritePNG(scene, out, PNGZlibLevel(0));
    file.Bytes = out.TakeBytes();
    file.Path = (std::filesystem::temp_directory_path() / (std::string("pixvane_bench") + extension)).string();
    std::FILE* f = std::fopen(file.Path.c_str(), "wb");
    std::fwrite(file.Bytes.data(), 1, file.Bytes.size(), f);
    std::fclose(f);
  }
  return file;
}

void Load(benchmark::State& state, const char* extension) {
  const TEncodedFile& file = Encoded(extension);
  for (auto _ : state) {
    TBitmap target;
    LoadByExtension(file.Path, target, TLoadContext{});
    benchmark::DoNotOptimize(target.Bits());
  }
  state.counters["file_bytes"] = double(file.Bytes.size());
}

void LoadJpeg(benchmark::State& state) { Load(state, ".jpg"); }
void LoadPng(benchmark::State& state) { Load(state, ".png"); }

void LibjpegAlone(benchmark::State& state) {
  const TEncodedFile& file = Encoded(".jpg");
  for (auto _ : state) {
    jpeg_decompress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, file.Bytes.data(), file.Bytes.size());
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&info);
    const std::size_t stride = (std::size_t(info.output_width) * 3 + 3) & ~std::size_t(3);
    std::unique_ptr<std::uint8_t[]> pixels(new std::uint8_t[stride * info.output_height]);
    while (info.output_scanline < info.output_height) {
      JSAMPROW row = pixels.get() + stride * info.output_scanline;
      jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    benchmark::DoNotOptimize(pixels.get());
  }
}

struct TMemoryReader {
  const std::uint8_t* At;
};

void LibpngAlone(benchmark::State& state) {
  const TEncodedFile& file = Encoded(".png");
  for (auto _ : state) {
    TMemoryReader reader{file.Bytes.data()};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_read_fn(png, &reader, [](png_structp p, png_bytep out, png_size_t n) {
      auto* r = static_cast<TMemoryReader*>(png_get_io_ptr(p));
      std::memcpy(out, r->At, n);
      r->At += n;
    });
    png_read_info(png, info);
    png_set_bgr(png);
    png_read_update_info(png, info);
    const std::size_t stride = (png_get_rowbytes(png, info) + 3) & ~std::size_t(3);
    const png_uint_32 height = png_get_image_height(png, info);
    std::unique_ptr<std::uint8_t[]> pixels(new std::uint8_t[stride * height]);
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels.get() + stride * y;
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    benchmark::DoNotOptimize(pixels.get());
  }
}

BENCHMARK(LoadJpeg)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(LibjpegAlone)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(LoadPng)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(LibpngAlone)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
}  // namespace pxv

BENCHMARK_MAIN();
