#pragma once
// Where the program's modal windows open: every dialog and message box belongs
// to the window that opened it (the main window when that was a tool window or
// none), opens centred over it and takes the keyboard, so the window manager
// keeps it above its owner and the user finds it where they were working.
#include <QWidget>

namespace pxv {

// Places every modal window shown from now on; mainWindow must outlive the
// application's event loop.
void PlaceDialogsOver(QWidget& mainWindow);

}  // namespace pxv
