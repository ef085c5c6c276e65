#pragma once
// What the windows that read or replace the working picture see of the main
// window (the histogram, the colour settings' preview, the palette controller,
// the screen capture): the picture, the two ways to replace it, and the main
// window itself as the parent of their tool windows.
#include "platform/bitmap.h"

class QWidget;

namespace pxv {

class TPictureHost {
 public:
  virtual ~TPictureHost() = default;
  virtual QWidget* MainWindow() = 0;
  virtual const TBitmap& Picture() const = 0;
  // The picture replaced and the view redrawn; with undoable, the picture as
  // it was is first kept as the undo snapshot.
  virtual void ReplacePicture(TBitmap picture, bool undoable) = 0;
};

}  // namespace pxv
