#pragma once
// The main window's side of the narrow interfaces the windows are created
// with: each window sees the document and the few commands it needs, never
// the main window itself.
#include "forms/drawing_palette_form.h"
#include "forms/picture_host.h"

namespace pxv {

class TForm1;

class TMainPictureHost final : public TPictureHost {
 public:
  explicit TMainPictureHost(TForm1& main) : main_(main) {}
  QWidget* MainWindow() override;
  const TBitmap& Picture() const override;
  void ReplacePicture(TBitmap picture, bool undoable) override;

 private:
  TForm1& main_;
};

class TMainDrawingPaletteHost final : public TDrawingPaletteHost {
 public:
  explicit TMainDrawingPaletteHost(TForm1& main) : main_(main) {}
  QWidget* MainWindow() override;
  TTool ActiveTool() const override;
  void ChooseTool(TTool tool) override;
  void SetPenWidth(int width) override;
  TColor DrawingColour() const override;
  void SetDrawingColour(TColor colour) override;
  void ShowImageInformation() override;
  void ToggleFileExplorer() override;
  void OpenPaletteController() override;

 private:
  TForm1& main_;
};

}  // namespace pxv
