// The program's PNG and JPEG writers against the libraries used alone, on a
// 24-megapixel photograph-like picture, with the same settings and a sink that
// discards the bytes.
#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <png.h>

#include <random>
#include <vector>

#include "formats/jpeg_writer.h"
#include "formats/png_writer.h"

namespace pxv {
namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

// Smooth gradients with a little noise, as a photograph has.
const TBitmap& Photograph() {
  static const TBitmap picture = [] {
    TBitmap p(kWidth, kHeight, TPixelFormat::pf24bit);
    std::mt19937 random(5);
    for (int y = 0; y < kHeight; ++y) {
      std::uint8_t* row = p.ScanLine(y);
      for (int x = 0; x < kWidth; ++x) {
        const int noise = int(random() % 3) - 1;
        row[3 * x] = std::uint8_t(std::clamp(x / 24 + noise, 0, 255));
        row[3 * x + 1] = std::uint8_t(std::clamp(y / 16 + noise, 0, 255));
        row[3 * x + 2] = std::uint8_t(std::clamp((x + y) / 40 + noise, 0, 255));
      }
    }
    return p;
  }();
  return picture;
}

class TDiscardStream : public TStream {
 public:
  std::size_t Read(void*, std::size_t) override { return 0; }
  void Write(const void*, std::size_t count) override { size_ += count; }
  std::uint64_t Position() const override { return size_; }
  void SetPosition(std::uint64_t) override {}
  std::uint64_t Size() const override { return size_; }

 private:
  std::uint64_t size_ = 0;
};

void ReportSize(benchmark::State& state, std::uint64_t bytes) {
  state.counters["bytes"] = double(bytes);
}

void PixvanePNG(benchmark::State& state) {
  const TBitmap& picture = Photograph();
  for (auto _ : state) {
    TDiscardStream out;
    WritePNG(picture, out, int(state.range(0)));
    ReportSize(state, out.Size());
  }
}

void LibpngPNG(benchmark::State& state) {
  const TBitmap& picture = Photograph();
  for (auto _ : state) {
    std::uint64_t bytes = 0;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &bytes, [](png_structp p, png_bytep, png_size_t n) {
      *static_cast<std::uint64_t*>(png_get_io_ptr(p)) += n;
    }, [](png_structp) {});
    png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, int(state.range(0)));
    png_write_info(png, info);
    png_set_bgr(png);
    for (int y = 0; y < kHeight; ++y) png_write_row(png, picture.ScanLine(y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    ReportSize(state, bytes);
  }
}

void PixvaneJPEG(benchmark::State& state) {
  const TBitmap& picture = Photograph();
  for (auto _ : state) {
    TDiscardStream out;
    WriteJPEG(picture, out, int(state.range(0)));
    ReportSize(state, out.Size());
  }
}

struct DiscardDestination {
  jpeg_destination_mgr pub;
  std::vector<JOCTET> buffer = std::vector<JOCTET>(65536);
  std::uint64_t bytes = 0;
};

void LibjpegJPEG(benchmark::State& state) {
  const TBitmap& picture = Photograph();
  for (auto _ : state) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    DiscardDestination dest;
    dest.pub.init_destination = [](j_compress_ptr c) {
      auto* d = reinterpret_cast<DiscardDestination*>(c->dest);
      d->pub.next_output_byte = d->buffer.data();
      d->pub.free_in_buffer = d->buffer.size();
    };
    dest.pub.empty_output_buffer = [](j_compress_ptr c) -> boolean {
      auto* d = reinterpret_cast<DiscardDestination*>(c->dest);
      d->bytes += d->buffer.size();
      d->pub.next_output_byte = d->buffer.data();
      d->pub.free_in_buffer = d->buffer.size();
      return TRUE;
    };
    dest.pub.term_destination = [](j_compress_ptr c) {
      auto* d = reinterpret_cast<DiscardDestination*>(c->dest);
      d->bytes += d->buffer.size() - d->pub.free_in_buffer;
    };
    cinfo.dest = &dest.pub;
    cinfo.image_width = kWidth;
    cinfo.image_height = kHeight;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, int(state.range(0)), TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
      JSAMPROW row = const_cast<JSAMPROW>(picture.ScanLine(int(cinfo.next_scanline)));
      jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    ReportSize(state, dest.bytes);
  }
}

// zlib levels of the three compression list entries: default, fast, best.
BENCHMARK(PixvanePNG)->Arg(-1)->Arg(1)->Arg(9)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LibpngPNG)->Arg(-1)->Arg(1)->Arg(9)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PixvaneJPEG)->Arg(0)->Arg(75)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LibjpegJPEG)->Arg(0)->Arg(75)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace pxv

BENCHMARK_MAIN();
