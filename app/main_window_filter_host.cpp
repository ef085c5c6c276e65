// The filter runners of the main window: the core runners over this window's
// status bar, document and selection.
#include "app/main_window.h"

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

void TForm1::ApplyFilter(TFilterCode code, int parameter, TBitmap& picture, const TFilterDialog& dialog) {
  TMainWindowFilterHost host(*this);
  pxv::ApplyFilter(host, code, parameter, picture, dialog);
}

void TForm1::ApplySurfaceFilter(TFilterCode code, int blue, int green, int red, int alpha, TBitmap& picture) {
  TMainWindowFilterHost host(*this);
  pxv::ApplySurfaceFilter(host, code, blue, green, red, alpha, picture);
}

bool TForm1::RunPendingColourFilter(int, int) { return document_.PendingColourCode().has_value(); }

void TForm1::PreviewPendingColourFilter(TBitmap& preview, const TColourSliders& sliders) {
  const std::optional<TFilterCode> code = document_.PendingColourCode();
  if (!code) return;
  TPreviewScope scope(document_);
  if (const TTrueColourFilter* filter = FindTrueColourFilter(*code)) {
    // The operation alone, on 24 bits: the dialog that previews is the one
    // the true-colour runner would be waiting for.
    preview.SetPixelFormat(TPixelFormat::pf24bit);
    TFilterArguments arguments;
    arguments.Area = Rect(0, 0, preview.Width(), preview.Height());
    arguments.Colour = sliders;
    filter->Run(preview, arguments);
  } else {
    ApplySurfaceFilter(*code, sliders.Blue, sliders.Green, sliders.Red, sliders.Alpha, preview);
  }
}

}  // namespace pxv
