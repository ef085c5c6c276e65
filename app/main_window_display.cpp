// The commands of the menu "表示(&A)": showing and hiding the file explorer
// and the drawing palette.
#include <QAction>

#include "app/main_window.h"
#include "forms/drawing_palette_form.h"
#include "forms/file_explorer_form.h"
#include "forms/form_registry.h"

namespace pxv {

void TForm1::ConnectDisplayMenu() {
  Connect("FileExplorer1", &TForm1::FileExplorer1Click);
  Connect("DrawingPalette1", &TForm1::DrawingPalette1Click);
}

void TForm1::ShowWindow(QWidget* window, const char* itemName, bool visible) {
  window->setVisible(visible);
  MenuItem(itemName)->setChecked(window->isVisible());
}

// "ファイルエクスプローラー".
void TForm1::FileExplorer1Click() { ToggleFileExplorer(); }

void TForm1::ToggleFileExplorer() {
  ShowWindow(Forms().FileExplorer, "FileExplorer1", !Forms().FileExplorer->isVisible());
}

// "お絵かきパレット".
void TForm1::DrawingPalette1Click() {
  ShowWindow(Forms().DrawingPalette, "DrawingPalette1", !Forms().DrawingPalette->isVisible());
}

}  // namespace pxv
