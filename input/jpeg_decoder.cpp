#include "input/jpeg_decoder.h"

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <optional>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

#include "input/grey_palette.h"
#include "platform/picture_budget.h"

namespace pxv {

namespace {

struct TJpegError {
  jpeg_error_mgr Manager;
  std::jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX];
};

// libjpeg's errors leave its frames, ReadHeader and ReadRows by longjmp; none
// of these frames may hold an object with a destructor.
extern "C" void KeepErrorAndJump(j_common_ptr cinfo) {
  auto* error = reinterpret_cast<TJpegError*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, error->Message);
  std::longjmp(error->Jump, 1);
}

extern "C" void IgnoreMessage(j_common_ptr, int) {}

struct TJpegSession {
  jpeg_decompress_struct Info{};
  TJpegError Error{};
  TJpegSession() {
    Info.err = jpeg_std_error(&Error.Manager);
    Error.Manager.error_exit = KeepErrorAndJump;
    Error.Manager.emit_message = IgnoreMessage;
  }
  // Safe also when creation failed half-way: libjpeg only frees what it allocated.
  ~TJpegSession() { jpeg_destroy_decompress(&Info); }
  TJpegSession(const TJpegSession&) = delete;
  TJpegSession& operator=(const TJpegSession&) = delete;
};

bool IsInk(J_COLOR_SPACE space) { return space == JCS_CMYK || space == JCS_YCCK; }

// Reads the header and fixes the output size, allocating nothing for the
// picture: a few header bytes can declare 65500 x 65500 pixels, and a
// progressive file's coefficient buffers are allocated by the start of
// decompression, so the size is checked between the two.
// The smallest scale n/8 whose output still covers the picture fitted into
// the box (its proportions kept, each side at least 1); libjpeg rounds the
// scaled sides up.
void ChooseScale(jpeg_decompress_struct& info, const TFitBox& box) {
  if (box.IsEmpty()) return;
  const std::uint64_t w = info.image_width, h = info.image_height;
  if (w == 0 || h == 0) return;
  std::uint64_t fittedW = std::uint64_t(box.Width), fittedH = std::uint64_t(box.Height);
  if (w * fittedH > h * fittedW)
    fittedH = std::max<std::uint64_t>(1, h * fittedW / w);
  else
    fittedW = std::max<std::uint64_t>(1, w * fittedH / h);
  for (unsigned n = 1; n < 8; ++n) {
    if ((w * n + 7) / 8 >= fittedW && (h * n + 7) / 8 >= fittedH) {
      info.scale_num = n;
      info.scale_denom = 8;
      return;
    }
  }
}

bool ReadHeader(TJpegSession& s, std::span<const std::uint8_t> data, const TFitBox& box) {
  if (setjmp(s.Error.Jump)) return false;
  jpeg_create_decompress(&s.Info);
  jpeg_mem_src(&s.Info, data.data(), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&s.Info, TRUE);
  if (s.Info.jpeg_color_space == JCS_GRAYSCALE)
    s.Info.out_color_space = JCS_GRAYSCALE;
  else if (IsInk(s.Info.jpeg_color_space))
    s.Info.out_color_space = JCS_CMYK;  // libjpeg turns YCCK into CMYK
  else
    s.Info.out_color_space = JCS_EXT_BGR;  // the picture's own byte order
  ChooseScale(s.Info, box);
  jpeg_calc_output_dimensions(&s.Info);
  return true;
}

// The fewest bytes the coded data of the first scan can take, which follow its
// header: a Huffman-coded scan that codes DC spends at least one bit on every
// block it covers; an AC scan (a valid file never starts with one) at least
// one bit on a run of up to 32767 blocks. Arithmetic coding has no such floor.
std::optional<std::uint64_t> LeastFirstScanBytes(const jpeg_decompress_struct& info) {
  if (info.arith_code) return std::nullopt;
  std::uint64_t blocks = 0;
  if (info.comps_in_scan == 1) {
    // A scan of one component covers that component's own blocks.
    const jpeg_component_info& c = *info.cur_comp_info[0];
    blocks = std::uint64_t(c.width_in_blocks) * c.height_in_blocks;
  } else {
    // An interleaved scan covers whole MCUs, each of its components' h × v blocks.
    const auto mcus = [](std::uint64_t size, int factor) { return (size + 8 * factor - 1) / (8 * std::uint64_t(factor)); };
    std::uint64_t perMcu = 0;
    for (int i = 0; i < info.comps_in_scan; ++i)
      perMcu += std::uint64_t(info.cur_comp_info[i]->h_samp_factor) * info.cur_comp_info[i]->v_samp_factor;
    blocks = mcus(info.image_width, info.max_h_samp_factor) * mcus(info.image_height, info.max_v_samp_factor) * perMcu;
  }
  constexpr std::uint64_t kLongestEndOfBandRun = 32767;
  const std::uint64_t bits = info.Ss == 0 ? blocks : (blocks + kLongestEndOfBandRun - 1) / kLongestEndOfBandRun;
  return (bits + 7) / 8;
}

bool StartDecompress(TJpegSession& s) {
  if (setjmp(s.Error.Jump)) return false;
  jpeg_start_decompress(&s.Info);
  return true;
}

// Ink to light: Adobe's files (the ones with an Adobe marker) store the ink
// inverted.
void InkRowToBgr(const std::uint8_t* cmyk, int width, bool inverted, std::uint8_t* bgr) {
  const auto light = [inverted](std::uint8_t ink) { return inverted ? int(ink) : 255 - ink; };
  for (int x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
    const int c = light(cmyk[0]), m = light(cmyk[1]), y = light(cmyk[2]), k = light(cmyk[3]);
    bgr[0] = std::uint8_t(y * k / 255);
    bgr[1] = std::uint8_t(m * k / 255);
    bgr[2] = std::uint8_t(c * k / 255);
  }
}

// Decodes straight into the picture's rows; ink rows pass through inkRow.
bool ReadRows(TJpegSession& s, JSAMPARRAY rows, JSAMPROW inkRow) {
  if (setjmp(s.Error.Jump)) return false;
  const bool inverted = s.Info.saw_Adobe_marker;
  while (s.Info.output_scanline < s.Info.output_height) {
    const JDIMENSION y = s.Info.output_scanline;
    if (inkRow == nullptr) {
      jpeg_read_scanlines(&s.Info, rows + y, s.Info.output_height - y);
    } else if (jpeg_read_scanlines(&s.Info, &inkRow, 1) == 1) {
      InkRowToBgr(inkRow, int(s.Info.output_width), inverted, rows[y]);
    }
  }
  jpeg_finish_decompress(&s.Info);
  return true;
}

// The header read (the output size at the scale the box asks for), and the
// picture it declares checked against the budget and against what the file
// can hold, before anything is allocated for it.
TPictureShape ReadCheckedHeader(TJpegSession& session, std::span<const std::uint8_t> data, const TFitBox& box) {
  if (!ReadHeader(session, data, box)) throw EJPEGReadError(session.Error.Message);
  const jpeg_decompress_struct& info = session.Info;
  const bool grey = info.out_color_space == JCS_GRAYSCALE;
  CheckPictureBudget(info.output_width, info.output_height, grey ? 8 : 24);
  if (const auto least = LeastFirstScanBytes(info))
    CheckDataCanHold(info.src->bytes_in_buffer, *least, info.image_width, info.image_height);
  return {int(info.output_width), int(info.output_height), grey ? TPixelFormat::pf8bit : TPixelFormat::pf24bit};
}

}  // namespace

TPictureShape ReadJPEGShape(std::span<const std::uint8_t> data) {
  TJpegSession session;
  return ReadCheckedHeader(session, data, {});
}

void DecodeJPEG(std::span<const std::uint8_t> data, TBitmap& target, const TFitBox& shownWithin) {
  TJpegSession session;
  const bool grey = ReadCheckedHeader(session, data, shownWithin).Format == TPixelFormat::pf8bit;
  const int bits = grey ? 8 : 24;
  // libjpeg's own buffers (a progressive file's coefficients take about as much
  // as the picture again) get what the picture leaves of the budget.
  const std::uint64_t pictureBytes = PictureBytes(session.Info.output_width, session.Info.output_height, bits);
  session.Info.mem->max_memory_to_use = long(std::min<std::uint64_t>(PictureBudgetBytes() - pictureBytes, LONG_MAX));
  if (!StartDecompress(session)) {
    const int code = session.Error.Manager.msg_code;
    if (code == JERR_NO_BACKING_STORE || code == JERR_OUT_OF_MEMORY)
      RaisePictureTooBig(session.Info.output_width, session.Info.output_height);
    throw EJPEGReadError(session.Error.Message);
  }
  TBitmap picture(int(session.Info.output_width), int(session.Info.output_height),
                  grey ? TPixelFormat::pf8bit : TPixelFormat::pf24bit);
  if (grey) picture.SetPalette(GreyPalette(256));
  std::vector<JSAMPROW> rows(std::size_t(picture.Height()));
  for (int y = 0; y < picture.Height(); ++y) rows[std::size_t(y)] = picture.ScanLine(y);
  std::vector<JSAMPLE> inkRow;
  if (session.Info.out_color_space == JCS_CMYK) inkRow.resize(std::size_t(picture.Width()) * 4);
  if (!ReadRows(session, rows.data(), inkRow.empty() ? nullptr : inkRow.data()))
    throw EJPEGReadError(session.Error.Message);
  target = std::move(picture);
}

}  // namespace pxv
