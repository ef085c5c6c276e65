#include "formats/jpeg_writer.h"

#include <csetjmp>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <vector>

#include <jpeglib.h>

namespace pxv {
namespace {

constexpr std::size_t kOutputBufferSize = 65536;
constexpr int kRowsPerCall = 16;

// libjpeg is C: neither its failures nor the stream's exceptions may unwind
// through its frames. Failures jump back to WriteRows, and the stream's
// exception is kept here and raised again once libjpeg is out of the way.
struct TJpegErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

struct TJpegDestination {
  jpeg_destination_mgr pub;
  TStream* out;
  std::vector<JOCTET>* buffer;
  std::exception_ptr failure;
};

[[noreturn]] void ErrorExit(j_common_ptr cinfo) {
  auto* errors = reinterpret_cast<TJpegErrorManager*>(cinfo->err);
  errors->pub.format_message(cinfo, errors->message);
  std::longjmp(errors->jump, 1);
}

void SilenceMessage(j_common_ptr, int) {}

void InitDestination(j_compress_ptr cinfo) {
  auto* dest = reinterpret_cast<TJpegDestination*>(cinfo->dest);
  dest->pub.next_output_byte = dest->buffer->data();
  dest->pub.free_in_buffer = dest->buffer->size();
}

// Returns false and keeps the exception when the stream refuses the bytes.
bool Deliver(TJpegDestination* dest, std::size_t count) noexcept {
  try {
    dest->out->WriteBuffer(dest->buffer->data(), count);
    return true;
  } catch (...) {
    dest->failure = std::current_exception();
    return false;
  }
}

[[noreturn]] void FailInDestination(j_compress_ptr cinfo) {
  auto* errors = reinterpret_cast<TJpegErrorManager*>(cinfo->err);
  errors->message[0] = '\0';
  std::longjmp(errors->jump, 1);
}

boolean EmptyOutputBuffer(j_compress_ptr cinfo) {
  auto* dest = reinterpret_cast<TJpegDestination*>(cinfo->dest);
  if (!Deliver(dest, dest->buffer->size())) FailInDestination(cinfo);
  InitDestination(cinfo);
  return TRUE;
}

void TermDestination(j_compress_ptr cinfo) {
  auto* dest = reinterpret_cast<TJpegDestination*>(cinfo->dest);
  if (!Deliver(dest, dest->buffer->size() - dest->pub.free_in_buffer)) FailInDestination(cinfo);
}

// Everything between setjmp and a possible longjmp lives in libjpeg's memory or
// in the caller's frame, so the jump skips no destructor. Returns false after a
// failure.
bool WriteRows(jpeg_compress_struct& cinfo, TJpegErrorManager& errors, TJpegDestination& dest,
               const TBitmap& picture, int quality) {
  if (setjmp(errors.jump)) return false;
  jpeg_create_compress(&cinfo);
  cinfo.dest = &dest.pub;
  cinfo.image_width = JDIMENSION(picture.Width());
  cinfo.image_height = JDIMENSION(picture.Height());
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_EXT_BGR;  // the picture's own byte order
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  JSAMPROW rows[kRowsPerCall];
  while (cinfo.next_scanline < cinfo.image_height) {
    const int first = int(cinfo.next_scanline);
    const int count = std::min(kRowsPerCall, picture.Height() - first);
    for (int i = 0; i < count; ++i) rows[i] = const_cast<JSAMPROW>(picture.ScanLine(first + i));
    jpeg_write_scanlines(&cinfo, rows, JDIMENSION(count));
  }
  jpeg_finish_compress(&cinfo);
  return true;
}

}  // namespace

void WriteJPEG(const TBitmap& picture, TStream& out, int quality) {
  if (picture.PixelFormat() != TPixelFormat::pf24bit)
    throw EInvalidGraphicOperation("JPEG writer needs a 24-bit picture");

  std::vector<JOCTET> buffer(kOutputBufferSize);
  jpeg_compress_struct cinfo{};
  TJpegErrorManager errors{};
  cinfo.err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = ErrorExit;
  errors.pub.emit_message = SilenceMessage;
  TJpegDestination dest{};
  dest.pub.init_destination = InitDestination;
  dest.pub.empty_output_buffer = EmptyOutputBuffer;
  dest.pub.term_destination = TermDestination;
  dest.out = &out;
  dest.buffer = &buffer;

  const bool written = WriteRows(cinfo, errors, dest, picture, quality);
  jpeg_destroy_compress(&cinfo);
  if (dest.failure) std::rethrow_exception(dest.failure);
  if (!written) throw EJPEGWriteError(errors.message);
}

}  // namespace pxv
