#pragma once
// The program's own PNG writer over zlib: indexed pictures keep their depth and
// palette, 24-bit pictures become truecolour; no ancillary chunks. Rows are
// written with filter None, or, as an option, truecolour rows with the filter
// each row compresses best with.
#include "platform/bitmap.h"
#include "platform/exceptions.h"
#include "platform/stream.h"

namespace pxv {

class EPNGError : public Exception { using Exception::Exception; };

// The zlib level of a PNG compression list index: 1 -> 1, 2 -> 9, else the default.
int PNGZlibLevel(int compressionIndex);

// None: every row with filter type 0. Adaptive: each truecolour row with the
// filter whose bytes have the least sum of magnitudes (indexed rows keep None).
enum class TPNGFilter { None, Adaptive };

// Writes picture (1, 4, 8 or 24 bits per pixel) as a PNG file. Errors: EPNGError
// "not support BitCount" for other depths, "no colortable" for an indexed picture
// without palette, "Empty Image" for a picture of no pixels, "Zlib error" / "ZLIB Error" / "ZLIB error" when zlib fails to
// start / compress / finish; EOutOfMemory when zlib runs out of memory.
void WritePNG(const TBitmap& picture, TStream& out, int zlibLevel, TPNGFilter filter = TPNGFilter::None);

}  // namespace pxv
