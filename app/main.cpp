// Pixvane: a picture viewer, converter and small picture editor.
#include "app/error_handler.h"
#include "app/startup.h"
#include "platform/interrupt_cleanup.h"

int main(int argc, char** argv) {
  pxv::RemoveTemporaryFilesOnInterrupt();
  pxv::TPixvaneApplication application(argc, argv);
  pxv::InitialiseApplication();
  pxv::TProgramWindows windows;
  windows.ShowMainWindow();
  return application.exec();
}
