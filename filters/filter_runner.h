#pragma once
// The two filter runners. Each takes the undo snapshot (unless a preview is
// active), brings the picture to the format its operation works in, runs the
// operation of the code, redraws the view and reports in the status bar:
// panel 2 "フィルタ処理中.....PleaseWait" while it works, "フィルタ処理は終了しました。"
// when done; ApplyFilter also shows the operation's milliseconds in panel 3.
#include <QString>
#include <functional>

#include "filters/filter_arithmetic.h"
#include "filters/filter_table.h"
#include "filters/picture_document.h"
#include "platform/bitmap.h"

namespace pxv {

// What the runners need of the main window.
class TFilterHost {
 public:
  virtual ~TFilterHost() = default;
  virtual QString StatusText(int panel) const = 0;
  virtual void SetStatusText(int panel, const QString& text) = 0;
  // The document whose undo snapshot the runners take (none while it previews).
  virtual TPictureDocument& Document() = 0;
  // The rectangle of the codes that work on a part of the picture.
  virtual TRect FilterArea(const TBitmap& picture) const = 0;
  virtual void RedrawView() = 0;
};

// A code's parameter dialog, run after the snapshot and before the
// operation; it fills the arguments and returns false when the user cancels
// (the operation then does not run).
using TFilterDialog = std::function<bool(TFilterArguments& arguments)>;

// Codes 12 to 38, on the picture made 24 bits per pixel. `parameter` is the
// rainbow mask's step; every other caller passes 0.
void ApplyFilter(TFilterHost& host, TFilterCode code, int parameter, TBitmap& picture,
                 const TFilterDialog& dialog = {});

// Codes 2 to 11, with the colour dialog's slider values (0 when unused); the
// result is 24 bits per pixel. No time is shown.
void ApplySurfaceFilter(TFilterHost& host, TFilterCode code, int blue, int green, int red, int alpha,
                        TBitmap& picture);

// The surface road of a surface operation: the picture made 32 bits per
// pixel, copied into a TTC, the operation, copied back, packed to 24 bits.
void RunThroughSurface(const TSurfaceFilter& filter, const TSurfaceArguments& arguments, TBitmap& picture);

}  // namespace pxv
