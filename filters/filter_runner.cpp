#include "filters/filter_runner.h"

#include <chrono>

#include "filters/filter_budget.h"
#include "filters/true_canvas.h"
#include "platform/busy_guard.h"

namespace pxv {
namespace {

const QString kWorking = QStringLiteral("フィルタ処理中.....PleaseWait");
const QString kFinished = QStringLiteral("フィルタ処理は終了しました。");

// Panel 2 through one run: the working text at the start, the end text when
// the run completes. A run that fails leaves the first line of its message
// there, never the end text nor a "PleaseWait" that never ends; the general
// handler shows the whole message.
class TRunStatus {
 public:
  explicit TRunStatus(TFilterHost& host) : host_(host), before_(host.StatusText(2)) {
    host_.SetStatusText(2, kWorking);
  }
  ~TRunStatus() {
    if (!finished_) host_.SetStatusText(2, failure_.isEmpty() ? before_ : failure_);
  }
  // Runs the run; its failure is noted for the panel and passed on.
  template <class Run>
  void Reported(const Run& run) {
    try {
      run();
    } catch (const std::exception& failure) {
      failure_ = QString::fromUtf8(failure.what()).section(QLatin1Char('\n'), 0, 0);
      throw;
    }
  }
  void Finished() {
    host_.RedrawView();
    host_.SetStatusText(2, kFinished);
    finished_ = true;
  }

 private:
  TFilterHost& host_;
  QString before_;
  QString failure_;
  bool finished_ = false;
};

// The operation itself holds the busy guard: while it runs (the custom filter
// lets messages run between rows) every command of the main window is refused.
const QString kBusyWith = QStringLiteral("フィルタ処理");

}  // namespace

void ApplyFilter(TFilterHost& host, TFilterCode code, int parameter, TBitmap& picture, const TFilterDialog& dialog) {
  const TTrueColourFilter* filter = FindTrueColourFilter(code);
  // An empty picture (nothing loaded, undo with nothing to undo) stays as it is.
  if (filter == nullptr || picture.Empty()) return;
  TRunStatus status(host);
  status.Reported([&] {
    CheckFilterRunFits(picture.Width(), picture.Height(), picture.BitCount(), 24);
    host.Document().TakeUndoSnapshotIn(picture, TPixelFormat::pf24bit);
    TFilterArguments arguments;
    arguments.Parameter = parameter;
    arguments.Area = host.FilterArea(picture);
    if (dialog && !dialog(arguments)) return;
    TBusyGuard busy(kBusyWith);
    const auto start = std::chrono::steady_clock::now();
    filter->Run(picture, arguments);
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    if (filter->Timed) host.SetStatusText(3, QString::number(elapsed.count()) + QStringLiteral("ms"));
  });
  status.Finished();
}

void ApplySurfaceFilter(TFilterHost& host, TFilterCode code, int blue, int green, int red, int alpha, TBitmap& picture) {
  const TSurfaceFilter* filter = FindSurfaceFilter(code);
  if (filter == nullptr || picture.Empty()) return;
  TRunStatus status(host);
  status.Reported([&] {
    // The rows road works on 24 bits, the surface road on 32.
    const bool onRows = filter->RunOnRows != nullptr;
    CheckFilterRunFits(picture.Width(), picture.Height(), picture.BitCount(), onRows ? 24 : kWidestFilterBits);
    host.Document().TakeUndoSnapshotIn(picture, onRows ? TPixelFormat::pf24bit : TPixelFormat::pf32bit);
    const TSurfaceArguments arguments{blue, green, red, alpha};
    TBusyGuard busy(kBusyWith);
    if (onRows) filter->RunOnRows(picture, arguments);
    else RunThroughSurface(*filter, arguments, picture);
  });
  status.Finished();
}

void RunThroughSurface(const TSurfaceFilter& filter, const TSurfaceArguments& arguments, TBitmap& picture) {
  picture.SetPixelFormat(TPixelFormat::pf32bit);
  TTC surface;
  surface.SetSize(picture.Width(), picture.Height());
  surface.CopyFrom(picture);
  filter.RunOnSurface(surface, arguments);
  surface.CopyTo(picture);
  // What leaves the surface is normalised as TPxDIB would: it takes a 32-bit
  // picture as 24 bits.
  picture.SetPixelFormat(TPixelFormat::pf24bit);
}

}  // namespace pxv
