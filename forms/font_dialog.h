#pragma once
// TFontDialog: the program's font dialog. Qt's own font dialog (never the
// desktop's, which could not be embedded) chooses face, style and size; below
// it the colour, one of the 16 standard colours, as the Windows dialog offers.
// "OK" takes the choice; "キャンセル" and the close box leave Font() as it was.
#include <QDialog>
#include <QFont>

#include "platform/canvas.h"

class QComboBox;
class QFontDialog;

namespace pxv {

// A canvas font as a widget font (points at the screen's 96 pixels per inch)
// and back; the colour is not part of a QFont.
QFont WidgetFontOf(const TFont& font);
TFont CanvasFontOf(const QFont& font, TColor colour);

class TFontDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TFontDialog(QWidget* parent = nullptr);

  // Shows the dialog modally on Font(); true when "OK" closed it.
  bool Execute();
  const TFont& Font() const { return font_; }
  void SetFont(const TFont& font) { font_ = font; }

  QFontDialog* Chooser = nullptr;   // face, style and size
  QComboBox* ColourBox = nullptr;   // the 16 standard colours, by name

 private:
  TFont font_;
};

}  // namespace pxv
