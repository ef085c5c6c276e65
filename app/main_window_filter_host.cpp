// The filter runners of the main window: the core runners over this window's
// status bar, document and selection.
#include "app/main_window.h"
#include "filters/colour_filters.h"

namespace pxv {
namespace {

class TMainWindowFilterHost final : public TFilterHost {
 public:
  explicit TMainWindowFilterHost(TForm1& form) : form_(form) {}

  QString StatusText(int panel) const override { return form_.StatusText(panel); }
  void SetStatusText(int panel, const QString& text) override { form_.SetStatusText(panel, text); }
  TPictureDocument& Document() override { return form_.Document(); }
  // The completed range selection (ordered and clipped), else the whole picture.
  TRect FilterArea(const TBitmap& picture) const override {
    return form_.Document().SelectedArea().value_or(Rect(0, 0, picture.Width(), picture.Height()));
  }
  void RedrawView() override { form_.RedrawView(); }

 private:
  TForm1& form_;
};

}  // namespace

void TForm1::ApplyFilter(int code, int parameter, TBitmap& picture, const TFilterDialog& dialog) {
  TMainWindowFilterHost host(*this);
  pxv::ApplyFilter(host, code, parameter, picture, dialog);
}

void TForm1::ApplySurfaceFilter(int code, int blue, int green, int red, int alpha, TBitmap& picture) {
  TMainWindowFilterHost host(*this);
  pxv::ApplySurfaceFilter(host, code, blue, green, red, alpha, picture);
}

bool TForm1::RunPendingColourFilter(int, int) { return document_.PendingColourCode() != 0; }

void TForm1::PreviewPendingColourFilter(TBitmap& preview, const TColourSliders& sliders) {
  TPreviewScope scope(document_);
  const int code = document_.PendingColourCode();
  if (code == 12) {
    preview.SetPixelFormat(TPixelFormat::pf24bit);
    ColourCorrect(preview, sliders);
  } else {
    ApplySurfaceFilter(code, sliders.Blue, sliders.Green, sliders.Red, sliders.Alpha, preview);
  }
}

}  // namespace pxv
