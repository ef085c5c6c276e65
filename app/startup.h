#pragma once
// Start-up: the application's title and font, and the seventeen windows of
// the run, created in their fixed order with the main window first.
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace pxv {

class TMainDrawingPaletteHost;
class TMainPictureHost;

// The title "Pixvane" and the program's font for every window.
void InitialiseApplication();

class TProgramWindows {
 public:
  // Creates the windows in order; only the drawing palette shows itself.
  TProgramWindows();
  // Destroys them in reverse order, the main window last.
  ~TProgramWindows();
  TProgramWindows(const TProgramWindows&) = delete;
  TProgramWindows& operator=(const TProgramWindows&) = delete;

  // Shows the main window, whose first showing takes the first working
  // picture and reads the settings.
  void ShowMainWindow();
  // The windows in the order they were created.
  std::vector<QWidget*> Windows() const;

 private:
  // The main window's sides of the windows' interfaces; they outlive the
  // windows, which are destroyed first.
  std::unique_ptr<TMainPictureHost> pictureHost_;
  std::unique_ptr<TMainDrawingPaletteHost> drawingPaletteHost_;
  std::vector<std::unique_ptr<QWidget>> windows_;
};

}  // namespace pxv
