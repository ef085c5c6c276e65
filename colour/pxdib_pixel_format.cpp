// Setting TPxDIB.PixelFormat: the colour-reduction engine converts, the object
// reports progress, installs the result and tells its watchers.
#include "colour/colour_reduction.h"
#include "colour/pxdib.h"

namespace pxv {

namespace {

// Turns the engine's steps into OnProgress events: starting at 0 %, running at
// steps done * 100 div steps (not for the last step), ending at 100 %, which
// is also announced when the conversion fails.
class TProgressRelay {
 public:
  TProgressRelay(TPxDIB& sender, const TProgressEvent& event) : sender_(sender), event_(event) {
    progress_.Begin = [this](const std::string& message, int steps) {
      message_ = message;
      steps_ = steps;
      begun_ = true;
      Fire(TProgressStage::psStarting, 0);
    };
    progress_.Step = [this](int done) {
      if (steps_ > 0 && done < steps_) Fire(TProgressStage::psRunning, done * 100 / steps_);
    };
    progress_.End = [this] { Finish(); };
  }

  TReductionProgress* Progress() { return &progress_; }
  // The ending event, once, when a starting one was fired.
  void Finish() {
    if (!begun_) return;
    begun_ = false;
    Fire(TProgressStage::psEnding, 100);
  }

 private:
  void Fire(TProgressStage stage, int percent) {
    if (event_) event_(sender_, stage, percent, message_);
  }

  TPxDIB& sender_;
  const TProgressEvent& event_;
  TReductionProgress progress_;
  std::string message_;
  int steps_ = 0;
  bool begun_ = false;
};

}  // namespace

void TPxDIB::SetPixelFormat(TPxPixelFormat format) {
  TPxInternalDIB& storage = Storage("TPxDIB.SetPixelFormat");
  if (storage.GetPixelFormat() == format) return;
  UniqueDIB();
  TProgressRelay relay(*this, OnProgress);
  TConversionOptions options;
  options.Quality = ReduceQuality;
  options.MonoKeyColor = MonoKeyColor;
  options.UseFMO = internal_->UseFMO();
  options.Progress = relay.Progress();
  TDIBImage converted;
  try {
    converted = ConvertPixelFormat(internal_->Image(), format, options);
  } catch (...) {
    relay.Finish();
    throw;
  }
  relay.Finish();
  internal_->Install(std::move(converted));
  UpdatePaletteModified();
  Changed();
}

}  // namespace pxv
