#pragma once
// JPEG writing through libjpeg: baseline tables, full colour, sequential.
#include "platform/bitmap.h"
#include "platform/exceptions.h"
#include "platform/stream.h"

namespace pxv {

// libjpeg's own message for a failure inside the library.
class EJPEGWriteError : public Exception { using Exception::Exception; };

// Compresses a 24-bit picture at quality 0 to 100 (0 and 1 both give the lowest)
// with libjpeg's defaults otherwise. The rows go to libjpeg straight from the
// picture. Errors: EInvalidGraphicOperation for any other depth, EJPEGWriteError,
// and whatever the stream raises.
void WriteJPEG(const TBitmap& picture, TStream& out, int quality);

}  // namespace pxv
