#include "plugins/jp2/jp2_decoder.h"

#include <openjpeg.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/picture_budget.h"

namespace pxv::spi {
namespace {

constexpr std::uint8_t kJP2Signature[12] = {0, 0, 0, 0x0C, 'j', 'P', ' ', ' ', 0x0D, 0x0A, 0x87, 0x0A};
constexpr std::uint8_t kCodestreamStart[4] = {0xFF, 0x4F, 0xFF, 0x51};  // SOC, then SIZ
constexpr std::uint32_t kCodestreamBox = 0x6A703263;                    // "jp2c"

// Every tile has at least one tile-part: its SOT marker segment (12 bytes)
// and its SOD marker (2 bytes).
constexpr std::uint64_t kLeastTileBytes = 14;
// What openjpeg keeps per tile and per tile-component once the header is
// read (their coding parameters), rounded up, and the 32-bit samples of the
// picture and of the tile it decodes into it.
constexpr std::uint64_t kTileBytes = 4096, kTileComponentBytes = 2048;
constexpr int kLibraryBitsPerSample = 2 * 32;

std::uint32_t BE16(std::span<const std::uint8_t> d, std::size_t at) {
  if (at + 2 > d.size()) throw EBrokenData("JPEG 2000 header ends early");
  return std::uint32_t(d[at]) << 8 | d[at + 1];
}
std::uint32_t BE32(std::span<const std::uint8_t> d, std::size_t at) { return BE16(d, at) << 16 | BE16(d, at + 2); }

bool IsBoxed(std::span<const std::uint8_t> d) {
  return d.size() >= sizeof kJP2Signature && std::memcmp(d.data(), kJP2Signature, sizeof kJP2Signature) == 0;
}

// The codestream of a JP2 file: its contiguous codestream box at the top level
// (a box cut short by the end of the file holds what is there).
std::span<const std::uint8_t> CodestreamOf(std::span<const std::uint8_t> d) {
  if (!IsBoxed(d)) return d;
  for (std::size_t at = 0; at + 8 <= d.size();) {
    std::uint64_t length = BE32(d, at);
    std::size_t header = 8;
    if (length == 1) {
      length = std::uint64_t(BE32(d, at + 8)) << 32 | BE32(d, at + 12);
      header = 16;
    } else if (length == 0) {
      length = d.size() - at;
    }
    if (length < header) break;
    if (BE32(d, at + 4) == kCodestreamBox) {
      const std::size_t end = std::size_t(std::min<std::uint64_t>(length, d.size() - at));
      if (end < header) break;
      return d.subspan(at + header, end - header);
    }
    if (length > d.size() - at) break;
    at += std::size_t(length);
  }
  throw EBrokenData("JP2 file without a codestream");
}

// The sizes of the codestream's SIZ marker segment, checked before openjpeg
// sees them: it allocates the coding parameters of every tile and component
// while it reads the header.
void CheckDeclaredSize(std::span<const std::uint8_t> codestream) {
  if (codestream.size() < 4 || std::memcmp(codestream.data(), kCodestreamStart, 4) != 0)
    throw EBrokenData("damaged JPEG 2000 codestream");
  const std::uint32_t right = BE32(codestream, 8), bottom = BE32(codestream, 12);
  const std::uint32_t left = BE32(codestream, 16), top = BE32(codestream, 20);
  const std::uint32_t tileWidth = BE32(codestream, 24), tileHeight = BE32(codestream, 28);
  const std::uint32_t tileLeft = BE32(codestream, 32), tileTop = BE32(codestream, 36);
  const std::uint32_t components = BE16(codestream, 40);
  if (right <= left || bottom <= top || tileWidth == 0 || tileHeight == 0 || tileLeft > left || tileTop > top ||
      components == 0)
    throw EBrokenData("bad JPEG 2000 picture size");
  const std::uint64_t width = right - left, height = bottom - top;
  const std::uint64_t tiles = ((std::uint64_t(right) - tileLeft + tileWidth - 1) / tileWidth) *
                              ((std::uint64_t(bottom) - tileTop + tileHeight - 1) / tileHeight);
  CheckDataCanHold(codestream.size(), tiles * kLeastTileBytes, width, height);
  CheckPictureBudget(width, height, 24);
  const std::uint64_t samples = PictureBytes(width, height, int(components) * kLibraryBitsPerSample);
  const std::uint64_t parameters = tiles * (kTileBytes + components * kTileComponentBytes);
  if (samples > PictureBudgetBytes() || parameters > PictureBudgetBytes() - samples)
    RaisePictureTooBig(width, height);
}

struct TSource {
  std::span<const std::uint8_t> Data;
  std::size_t At = 0;
};

OPJ_SIZE_T Read(void* buffer, OPJ_SIZE_T size, void* user) {
  auto& source = *static_cast<TSource*>(user);
  if (source.At >= source.Data.size()) return OPJ_SIZE_T(-1);
  const std::size_t n = std::min<std::size_t>(size, source.Data.size() - source.At);
  std::memcpy(buffer, source.Data.data() + source.At, n);
  source.At += n;
  return n;
}
OPJ_OFF_T Skip(OPJ_OFF_T n, void* user) {
  auto& source = *static_cast<TSource*>(user);
  if (n < 0 || std::uint64_t(n) > source.Data.size() - source.At) return -1;
  source.At += std::size_t(n);
  return n;
}
OPJ_BOOL Seek(OPJ_OFF_T at, void* user) {
  auto& source = *static_cast<TSource*>(user);
  if (at < 0 || std::uint64_t(at) > source.Data.size()) return OPJ_FALSE;
  source.At = std::size_t(at);
  return OPJ_TRUE;
}
void Quiet(const char*, void*) {}

using TCodec = std::unique_ptr<opj_codec_t, decltype(&opj_destroy_codec)>;
using TStream = std::unique_ptr<opj_stream_t, decltype(&opj_stream_destroy)>;
using TImage = std::unique_ptr<opj_image_t, decltype(&opj_image_destroy)>;

TImage Decode(std::span<const std::uint8_t> data) {
  TCodec codec(opj_create_decompress(IsBoxed(data) ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K), &opj_destroy_codec);
  TStream stream(opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE), &opj_stream_destroy);
  if (!codec || !stream) throw std::bad_alloc();
  opj_set_error_handler(codec.get(), Quiet, nullptr);
  opj_set_warning_handler(codec.get(), Quiet, nullptr);
  opj_set_info_handler(codec.get(), Quiet, nullptr);
  opj_dparameters_t parameters;
  opj_set_default_decoder_parameters(&parameters);
  if (!opj_setup_decoder(codec.get(), &parameters)) throw EBrokenData("JPEG 2000 decoder refused the data");
  TSource source{data};
  opj_stream_set_user_data(stream.get(), &source, nullptr);
  opj_stream_set_user_data_length(stream.get(), data.size());
  opj_stream_set_read_function(stream.get(), Read);
  opj_stream_set_skip_function(stream.get(), Skip);
  opj_stream_set_seek_function(stream.get(), Seek);
  opj_image_t* read = nullptr;
  const bool header = opj_read_header(stream.get(), codec.get(), &read);
  TImage image(read, &opj_image_destroy);
  if (!header || !image) throw EBrokenData("damaged JPEG 2000 header");
  if (!opj_decode(codec.get(), stream.get(), image.get()) || !opj_end_decompress(codec.get(), stream.get()))
    throw EBrokenData("damaged JPEG 2000 data");
  return image;
}

// One component, sampled at the picture's pixels and scaled to 8 bits.
class TChannel {
 public:
  TChannel(const opj_image_t& image, const opj_image_comp_t& c) : image_(image), c_(c) {
    if (c.data == nullptr || c.w == 0 || c.h == 0 || c.dx == 0 || c.dy == 0 || c.prec == 0 || c.prec > 31)
      throw EBrokenData("damaged JPEG 2000 component");
    max_ = (std::int64_t(1) << c.prec) - 1;
    offset_ = c.sgnd ? std::int64_t(1) << (c.prec - 1) : 0;
  }
  int At(std::uint32_t x, std::uint32_t y) const {
    const std::int64_t cx = std::int64_t(image_.x0 + x) / c_.dx - c_.x0;
    const std::int64_t cy = std::int64_t(image_.y0 + y) / c_.dy - c_.y0;
    const std::int64_t v = c_.data[std::clamp<std::int64_t>(cy, 0, c_.h - 1) * c_.w +
                                   std::clamp<std::int64_t>(cx, 0, c_.w - 1)] +
                           offset_;
    return int((std::clamp<std::int64_t>(v, 0, max_) * 255 + max_ / 2) / max_);
  }

 private:
  const opj_image_t& image_;
  const opj_image_comp_t& c_;
  std::int64_t max_ = 0, offset_ = 0;
};

std::uint8_t Clamped(double v) { return std::uint8_t(std::clamp(v + 0.5, 0.0, 255.0)); }

void PutColour(std::uint8_t* p, const std::vector<TChannel>& channels, OPJ_COLOR_SPACE space, std::uint32_t x,
               std::uint32_t y) {
  const int a = channels[0].At(x, y), b = channels[1].At(x, y), c = channels[2].At(x, y);
  if (space == OPJ_CLRSPC_SYCC) {
    p[0] = Clamped(a + 1.772 * (b - 128));
    p[1] = Clamped(a - 0.344136 * (b - 128) - 0.714136 * (c - 128));
    p[2] = Clamped(a + 1.402 * (c - 128));
  } else if (space == OPJ_CLRSPC_CMYK && channels.size() >= 4) {
    const int k = 255 - channels[3].At(x, y);
    p[0] = std::uint8_t(((255 - c) * k + 127) / 255);
    p[1] = std::uint8_t(((255 - b) * k + 127) / 255);
    p[2] = std::uint8_t(((255 - a) * k + 127) / 255);
  } else {
    p[0] = std::uint8_t(c);
    p[1] = std::uint8_t(b);
    p[2] = std::uint8_t(a);
  }
}

}  // namespace

bool IsJPEG2000(std::span<const std::uint8_t> data) {
  return IsBoxed(data) || (data.size() >= 4 && std::memcmp(data.data(), kCodestreamStart, 4) == 0);
}

TPictureBlocks DecodeJPEG2000(std::span<const std::uint8_t> data) {
  if (!IsJPEG2000(data)) throw EBrokenData("not JPEG 2000");
  // Compressed samples have no least size; the tiles do, and the budget
  // bounds the rest.
  CheckDeclaredSize(CodestreamOf(data));
  const TImage image = Decode(data);
  if (image->x1 <= image->x0 || image->y1 <= image->y0) throw EBrokenData("bad JPEG 2000 picture size");
  std::vector<TChannel> channels;
  for (OPJ_UINT32 i = 0; i < image->numcomps; ++i)
    if (!image->comps[i].alpha) channels.emplace_back(*image, image->comps[i]);
  if (channels.empty()) throw EBrokenData("JPEG 2000 picture without colour");
  OPJ_COLOR_SPACE space = image->color_space;
  // A bare codestream does not say; subsampled colour is luma and chroma.
  if (space == OPJ_CLRSPC_UNSPECIFIED && channels.size() == 3 && image->comps[1].dx > 1) space = OPJ_CLRSPC_SYCC;

  const std::uint32_t width = image->x1 - image->x0, height = image->y1 - image->y0;
  if (channels.size() < 3) {
    TPictureBlocks picture(width, height, 8, 256);
    for (int i = 0; i < 256; ++i) picture.SetColour(i, std::uint8_t(i), std::uint8_t(i), std::uint8_t(i));
    for (std::uint32_t y = 0; y < height; ++y)
      for (std::uint32_t x = 0; x < width; ++x) picture.Row(y)[x] = std::uint8_t(channels[0].At(x, y));
    return picture;
  }
  TPictureBlocks picture(width, height, 24);
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x) PutColour(picture.Row(y) + 3 * x, channels, space, x, y);
  return picture;
}

}  // namespace pxv::spi
