// The conversion table of TPxDIB.PixelFormat: which routines run, in which
// order, for each pair of storage formats, and the progress of the reductions
// that build a palette.
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "colour/colour_reduction_routines.h"
#include "platform/exceptions.h"

namespace pxv {
namespace {

using TStage = std::function<TDIBImage(const TDIBImage&, bool useFMO)>;
using F = TPxPixelFormat;

const char* FormatName(TPxPixelFormat format) {
  switch (format) {
    case F::pxPf1Bit: return "1Bit";
    case F::pxPf4Bit: return "4Bit";
    case F::pxPf4BitRLE: return "4BitRLE";
    case F::pxPf8Bit: return "8Bit";
    case F::pxPf8BitRLE: return "8BitRLE";
    case F::pxPf24Bit: return "24Bit";
    case F::pxPfHalftone: return "Halftone";
    case F::pxPfHalftoneBW: return "HalftoneBW";
  }
  return "";
}

[[noreturn]] void RaiseTableError() {
  RaiseAssertion("TPxIntenalDIB.SetPixelsFormat: PixelFormat Error", __FILE__, __LINE__);
}

TPxPixelFormat Plain(TPxPixelFormat f) {
  return f == F::pxPf4BitRLE ? F::pxPf4Bit : f == F::pxPf8BitRLE ? F::pxPf8Bit : f;
}

// Number of leaves of the palette-building reductions; 0 for the others.
int SplitStepsOf(TPxPixelFormat current, TPxPixelFormat target) {
  TPxPixelFormat to = Plain(target);
  if (current == F::pxPf24Bit && to == F::pxPf8Bit) return 256;
  if ((current == F::pxPf24Bit || Plain(current) == F::pxPf8Bit) && to == F::pxPf4Bit) return 16;
  return 0;
}

// The routine that turns uncompressed data of one format into another.
TStage PlainStage(TPxPixelFormat from, TPxPixelFormat to, const TConversionOptions& options, TSplitSteps& steps) {
  const bool high = options.Quality == TPxReduceQuality::rqHigh;
  const TColor key = options.MonoKeyColor;
  auto withSteps = [&steps](TDIBImage (*routine)(const TDIBImage&, bool, TSplitSteps&)) -> TStage {
    return [routine, &steps](const TDIBImage& image, bool fmo) { return routine(image, fmo, steps); };
  };
  auto withKey = [key](TDIBImage (*routine)(const TDIBImage&, TColor, bool)) -> TStage {
    return [routine, key](const TDIBImage& image, bool fmo) { return routine(image, key, fmo); };
  };
  switch (from) {
    case F::pxPf1Bit:
      if (to == F::pxPf4Bit) return Convert1BitRGBTo4BitRGB;
      if (to == F::pxPf8Bit) return Convert1BitRGBTo8BitRGB;
      if (to == F::pxPf24Bit) return Convert1BitRGBToTrueColor;
      break;
    case F::pxPf4Bit:
      if (to == F::pxPf1Bit) return withKey(Convert4BitRGBTo1BitRGB);
      if (to == F::pxPf8Bit) return Convert4BitRGBTo8BitRGB;
      if (to == F::pxPf24Bit) return Convert4BitRGBToTrueColor;
      break;
    case F::pxPf8Bit:
      if (to == F::pxPf1Bit) return withKey(Convert8BitTo1BitRGB);
      if (to == F::pxPf4Bit) return withSteps(Convert8BitRGBTo4BitRGB);
      if (to == F::pxPf24Bit) return Convert8BitRGBToTrueColor;
      break;
    case F::pxPf24Bit:
      if (to == F::pxPf1Bit) return withKey(ConvertTrueColorTo1BitRGB);
      if (to == F::pxPf4Bit) return withSteps(high ? ConvertTrueColorTo4BitRGBHigh : ConvertTrueColorTo4BitRGBLow);
      if (to == F::pxPf8Bit) return withSteps(high ? ConvertTrueColorTo8BitRGBHigh : ConvertTrueColorTo8BitRGBLow);
      break;
    default:
      break;
  }
  RaiseTableError();
}

std::vector<TStage> PlanOf(TPxPixelFormat current, TPxPixelFormat target, const TConversionOptions& options,
                           TSplitSteps& steps) {
  if (current == target || int(target) < int(F::pxPf1Bit) || int(target) > int(F::pxPfHalftoneBW))
    RaiseTableError();
  std::vector<TStage> plan;
  if (current == F::pxPf4BitRLE) plan.push_back(Convert4BitRLETo4BitRGB);
  if (current == F::pxPf8BitRLE) plan.push_back(Convert8BitRLETo8BitRGB);
  TPxPixelFormat from = Plain(current);
  if (target == F::pxPfHalftone) {
    plan.push_back(ConvertToHalfTone);
  } else if (target == F::pxPfHalftoneBW) {
    plan.push_back(ConvertToHalfToneBW);
  } else {
    if (from != Plain(target)) plan.push_back(PlainStage(from, Plain(target), options, steps));
    if (target == F::pxPf4BitRLE) plan.push_back(Convert4BitRGBTo4BitRLE);
    if (target == F::pxPf8BitRLE) plan.push_back(Convert8BitRGBTo8BitRLE);
  }
  return plan;
}

// Fires the start with the message, and the end when the conversion is over,
// whether it succeeded or not.
class TProgressAnnouncement {
 public:
  TProgressAnnouncement(TReductionProgress* progress, const std::string& message, int steps)
      : progress_(progress && steps > 0 ? progress : nullptr) {
    if (progress_ && progress_->Begin) progress_->Begin(message, steps);
  }
  ~TProgressAnnouncement() {
    if (progress_ && progress_->End) progress_->End();
  }
  TProgressAnnouncement(const TProgressAnnouncement&) = delete;
  TProgressAnnouncement& operator=(const TProgressAnnouncement&) = delete;

 private:
  TReductionProgress* progress_;
};

}  // namespace

TDIBImage ConvertPixelFormat(const TDIBImage& source, TPxPixelFormat target, const TConversionOptions& options) {
  const TPxPixelFormat current = PixelFormatOf(source.Header);
  const int total = SplitStepsOf(current, target);
  TProgressAnnouncement announcement(options.Progress,
                                     std::string("PixelFormat ") + FormatName(current) + " -> " + FormatName(target),
                                     total);
  TSplitSteps steps(options.Progress, total);
  std::vector<TStage> plan = PlanOf(current, target, options, steps);
  // Intermediate results live on the heap; only the final one takes the
  // caller's kind of memory.
  TDIBImage result;
  const TDIBImage* input = &source;
  try {
    for (std::size_t i = 0; i < plan.size(); ++i) {
      result = plan[i](*input, i + 1 == plan.size() && options.UseFMO);
      input = &result;
    }
  } catch (const std::bad_alloc&) {
    // Histogram, pixel copy and tables: the platform's out-of-memory error.
    throw EOutOfMemory("Out of memory");
  }
  return result;
}

}  // namespace pxv
