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

void TForm1::ToggleWindow(QWidget* window, const char* itemName) {
  window->setVisible(!window->isVisible());
  MenuItem(itemName)->setChecked(window->isVisible());
}

// "ファイルエクスプローラー".
void TForm1::FileExplorer1Click() { ToggleWindow(Forms().Form15, "FileExplorer1"); }

// "お絵かきパレット".
void TForm1::DrawingPalette1Click() { ToggleWindow(Forms().Form16, "DrawingPalette1"); }

}  // namespace pxv
