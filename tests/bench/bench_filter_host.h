#pragma once
// The filter runners' host of the benchmarks: the whole picture as the area,
// no status texts, no view, an undo picture reused from run to run.
#include "filters/filter_runner.h"

namespace pxv::bench {

class TQuietHost : public TFilterHost {
 public:
  QString StatusText(int) const override { return {}; }
  void SetStatusText(int, const QString&) override {}
  TPictureDocument& Document() override { return document; }
  TRect FilterArea(const TBitmap& picture) const override { return Rect(0, 0, picture.Width(), picture.Height()); }
  void RedrawView() override {}

  TPictureDocument document;
};

}  // namespace pxv::bench
