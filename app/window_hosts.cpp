#include "app/window_hosts.h"

#include "app/main_window.h"

namespace pxv {

QWidget* TMainPictureHost::MainWindow() { return &main_; }
const TBitmap& TMainPictureHost::Picture() const { return main_.Document().Picture(); }
void TMainPictureHost::ReplacePicture(TBitmap picture, bool undoable) {
  main_.ReplacePicture(std::move(picture), undoable);
}

QWidget* TMainDrawingPaletteHost::MainWindow() { return &main_; }
TTool TMainDrawingPaletteHost::ActiveTool() const { return main_.Document().ActiveTool(); }
void TMainDrawingPaletteHost::ChooseTool(TTool tool) { main_.ChooseTool(tool); }
void TMainDrawingPaletteHost::SetPenWidth(int width) { main_.Document().SetPenWidth(width); }
TColor TMainDrawingPaletteHost::DrawingColour() const { return main_.Document().DrawingColour(); }
void TMainDrawingPaletteHost::SetDrawingColour(TColor colour) { main_.Document().SetDrawingColour(colour); }
void TMainDrawingPaletteHost::ShowImageInformation() { main_.ShowImageInformation(); }
void TMainDrawingPaletteHost::ToggleFileExplorer() { main_.ToggleFileExplorer(); }
void TMainDrawingPaletteHost::OpenPaletteController() { main_.OpenPaletteController(); }

}  // namespace pxv
