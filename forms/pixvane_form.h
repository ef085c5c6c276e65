#pragma once
// TPxForm: what every secondary window of the program shares. Each is a single
// instance that lives for the whole run and is shown, hidden or shown modally
// on command; all use the program's font.
#include <QDialog>
#include <QColor>
#include <QString>

#include "platform/colour_types.h"

namespace pxv {

class TPxForm : public QDialog {
  Q_OBJECT
 public:
  // clientWidth × clientHeight is the design size of the window's client area.
  TPxForm(const QString& caption, int clientWidth, int clientHeight,
          Qt::WindowFlags flags = Qt::Dialog);

  // Shows the window modally and returns when it closes.
  int ShowModal() { return exec(); }
};

// The desktop colour: the background of the explorer, the image information,
// the list viewer's thumbnails and the palette windows.
inline constexpr QRgb kDesktopColour = qRgb(GetRValue(clDesktop), GetGValue(clDesktop), GetBValue(clDesktop));

// White text on the desktop colour, for the widget and its children.
void UseDesktopColours(QWidget* widget);

}  // namespace pxv
