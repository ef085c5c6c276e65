#pragma once
// TForm14: the anti-aliased font writer dialog. It holds the text, its font
// (the preview label's), the size and the position. Only "書き込む" lets the
// caller write: the close box means the user changed their mind, and the text
// tool's writing has no undo.
#include "filters/font_writer.h"
#include "forms/pixvane_form.h"
#include "platform/canvas.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace pxv {

class TFontDialog;

class TForm14 : public TPxForm {
  Q_OBJECT
 public:
  // fontDialog: the main window's font dialog, which "フォント" opens.
  explicit TForm14(TFontDialog& fontDialog);

  // Shows the dialog modally; true when "書き込む" closed it.
  bool Execute() { return ShowModal() == QDialog::Accepted; }

  // What the dialog asks to write: the text of Edit1 in the preview label's
  // font, at that font's size, at (SpinEdit2, SpinEdit3).
  TFontWriting Writing() const;
  // The text tool's position, into "描写位置".
  void PlaceAt(int x, int y);
  const TFont& PreviewFont() const { return previewFont_; }

  // "フォント": the main window's font dialog, then its font (confirmed or
  // not) goes to the preview and its size to SpinEdit1.
  void Button1Click();

  QLineEdit* Edit1 = nullptr;        // the text
  QScrollArea* ScrollBox1 = nullptr;
  QLabel* Label1 = nullptr;          // the preview
  QSpinBox* SpinEdit1 = nullptr;     // "サイズ", points
  QSpinBox* SpinEdit2 = nullptr;     // "描写位置" x
  QSpinBox* SpinEdit3 = nullptr;     // "描写位置" y
  QPushButton* Button1 = nullptr;    // "フォント"
  QPushButton* Button2 = nullptr;    // "書き込む"

 private:
  void SpinEdit1Change();
  void ShowPreviewFont();

  TFontDialog& fontDialog_;
  TFont previewFont_;
};

}  // namespace pxv
