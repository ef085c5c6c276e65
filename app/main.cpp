// Pixvane: a picture viewer, converter and small picture editor.
#include "app/error_handler.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "forms/form_registry.h"

int main(int argc, char** argv) {
  pxv::TPixvaneApplication application(argc, argv);
  pxv::InitialiseApplication();
  pxv::TProgramWindows windows;
  windows.ShowMainWindow();
  // "pixvane FILE", as the desktop entry starts it; the name stays bytes.
  if (argc > 1) pxv::RunCommand([&] { pxv::Forms().Form1->OpenStartFile(argv[1]); });
  return application.exec();
}
