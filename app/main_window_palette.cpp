// The commands of the menu "パレット(&P)".
#include "app/main_window.h"
#include "colour/colour_reduction_commands.h"
#include "forms/form_registry.h"
#include "forms/palette_controller_form.h"
#include "platform/busy_guard.h"

namespace pxv {
namespace {

// The engine's progress in status panel 2 while a reduction runs; the panel
// gets its text back at the end. Only paints run meanwhile, so no command can
// reach the picture being reduced.
TProgressEvent StatusBarProgress(TForm1& main) {
  return [&main, saved = QString(), savedToolTip = QString(), shownPercent = -1](
             TPxGraphic&, TProgressStage stage, int percent, const std::string& message) mutable {
    const QString text = QString::fromStdString(message);
    if (stage == TProgressStage::psStarting) {
      saved = main.StatusText(2);
      savedToolTip = main.StatusToolTip(2);
      main.SetStatusText(2, text);
    } else if (stage == TProgressStage::psRunning) {
      if (percent == shownPercent) return;
      main.SetStatusText(2, QStringLiteral("%1 %2%").arg(text).arg(percent));
    } else {
      main.SetStatusText(2, saved, savedToolTip);
    }
    shownPercent = percent;
    LetPaintsRun();
  };
}

}  // namespace

void TForm1::ConnectPaletteMenu() {
  Connect("N10", &TForm1::N10Click);
  Connect("N11", &TForm1::N11Click);
  Connect("N47", &TForm1::N47Click);
  Connect("N14", &TForm1::N14Click);
  Connect("N15", &TForm1::N15Click);
  Connect("N38", &TForm1::N38Click);
}

void TForm1::ReduceWorkingPicture(TBitmap& picture, TPxPixelFormat target) {
  // There is nothing to reduce in an empty picture, and nothing to undo.
  if (picture.Empty()) return;
  document_.TakeUndoSnapshot();
  ReducePicture(picture, target, StatusBarProgress(*this));
  RedrawView();
}

// "２５６色に減色".
void TForm1::N10Click() { ReduceTo256Colours(); }

void TForm1::ReduceTo256Colours() { ReduceWorkingPicture(picture_, TPxPixelFormat::pxPf8Bit); }

// "１６色に減色": from 24 bits the tree method, from 8 bits the 8 -> 4 reduction.
void TForm1::N11Click() { ReduceWorkingPicture(picture_, TPxPixelFormat::pxPf4Bit); }

// "フルカラー化": the working picture at 24 bits per pixel, in place; the
// appearance stays, so there is no undo snapshot and no redraw.
void TForm1::N47Click() { picture_.SetPixelFormat(TPixelFormat::pf24bit); }

// "２１５ハーフトーン".
void TForm1::N14Click() { ReduceWorkingPicture(picture_, TPxPixelFormat::pxPfHalftone); }

// "白黒ハーフトーン".
void TForm1::N15Click() { ReduceWorkingPicture(picture_, TPxPixelFormat::pxPfHalftoneBW); }

// "パレットコントローラー".
void TForm1::N38Click() { OpenPaletteController(); }

void TForm1::OpenPaletteController() { Forms().PaletteController->Open(); }

}  // namespace pxv
