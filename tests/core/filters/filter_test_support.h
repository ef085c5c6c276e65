#pragma once
// What the filter tests share: a host that records what the runners do to
// the main window, and pictures of known pixels (the others come from
// support/pictures.h).
#include <QString>
#include <cstdint>
#include <vector>

#include "filters/filter_runner.h"
#include "platform/bitmap.h"
#include "support/pictures.h"

namespace pxv::test {

class TRecordingHost : public TFilterHost {
 public:
  QString StatusText(int panel) const override { return status[panel]; }
  void SetStatusText(int panel, const QString& text) override {
    status[panel] = text;
    statusLog.push_back(text);
  }
  TPictureDocument& Document() override { return document; }
  TRect FilterArea(const TBitmap& picture) const override {
    return area.IsEmpty() ? Rect(0, 0, picture.Width(), picture.Height()) : area;
  }
  void RedrawView() override { ++redraws; }

  QString status[4];
  std::vector<QString> statusLog;
  TPictureDocument document;
  TRect area;
  int redraws = 0;
};

// A 24-bit picture of width × 1 with the given pixels (blue, green, red).
struct TBgr {
  int B = 0, G = 0, R = 0;
  friend bool operator==(const TBgr&, const TBgr&) = default;
};
TBitmap PictureOf(const std::vector<TBgr>& pixels);
TBgr PixelAt(const TBitmap& picture24, int x, int y = 0);

}  // namespace pxv::test
