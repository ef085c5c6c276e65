// Pixvane: a picture viewer, converter and small picture editor.
#include "app/main_window.h"
#include "app/startup.h"
#include "forms/error_handler.h"
#include "forms/form_registry.h"
#include "platform/interrupt_cleanup.h"

int main(int argc, char** argv) {
  pxv::RemoveTemporaryFilesOnInterrupt();
  pxv::TPixvaneApplication application(argc, argv);
  pxv::InitialiseApplication();
  pxv::TProgramWindows windows;
  windows.ShowMainWindow();
  // "pixvane FILE", as the desktop entry starts it; the name stays bytes.
  if (argc > 1) pxv::RunCommand([&] { pxv::Forms().MainWindow->OpenStartFile(argv[1]); });
  return application.exec();
}
