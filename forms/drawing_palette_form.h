#pragma once
// TForm16: the drawing palette, a small tool window transient for the main
// window and visible from the start. It sets the document's tool and pen
// width, shows the drawing colour and leads to three other windows. It
// never takes the keyboard from the main window (whose shortcuts must keep
// working after a click on it), except while the pen width is typed. It stays
// above the main window while the program is in front, not above other
// applications, and its border offers no buttons.
#include <QColor>

#include "filters/picture_document.h"
#include "forms/pixvane_form.h"
#include "platform/colour_types.h"

class QAbstractButton;
class QButtonGroup;
class QFrame;
class QLabel;

namespace pxv {

class TSpinEdit;

// What the drawing palette changes and opens.
class TDrawingPaletteHost {
 public:
  virtual ~TDrawingPaletteHost() = default;
  // The main window: the palette stays above it and gives it the keyboard back.
  virtual QWidget* MainWindow() = 0;
  // The tool the view works with, and a tool chosen: choosing one also ends
  // the wait of a colour filter for the view.
  virtual TTool ActiveTool() const = 0;
  virtual void ChooseTool(TTool tool) = 0;
  virtual void SetPenWidth(int width) = 0;
  virtual TColor DrawingColour() const = 0;
  virtual void SetDrawingColour(TColor colour) = 0;
  virtual void ShowImageInformation() = 0;
  virtual void ToggleFileExplorer() = 0;
  virtual void OpenPaletteController() = 0;
};

class TForm16 : public TPxForm {
  Q_OBJECT
 public:
  explicit TForm16(TDrawingPaletteHost& host);

  // The document's drawing colour, which the swatch shows.
  TColor DrawingColour() const { return host_.DrawingColour(); }
  void SetDrawingColour(TColor colour);
  // The swatch after the document's drawing colour was changed elsewhere.
  void ShowDrawingColour();

  // Puts down the button of the tool the view really works with (the thin top
  // one while a colour filter's code is pending) and lets every other up.
  void ShowActiveTool();

  // The seventeen buttons by Tag, the pen width box, the colour swatch.
  QAbstractButton* SpeedButton(int tag) const { return buttons_[tag]; }
  TSpinEdit* SpinEdit1 = nullptr;
  QLabel* Label1 = nullptr;

  // The one click handler of the buttons, by the sender's Tag.
  void SpeedButtonClick(int Tag);
  void SpinEdit1Change();
  // A click on the swatch: the colour dialog chooses the drawing colour.
  void Label1Click();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The pen width box takes the keyboard while a width is typed into it and
  // gives it back to the main window when the width is committed (Enter,
  // leaving the box, a press anywhere else on the palette).
  void TakeKeyboard(bool take);
  // The window system's hints: focus only while typing, above the main window
  // while the program is in front, a border without icons.
  void ApplyWindowHints();
  // Above the main window: while the program is in front and no modal window is open.
  static bool StaysOnTop();
  QObject* widthField_ = nullptr;
  bool typing_ = false;
  static constexpr int kButtons = 17;
  QFrame* Panel1 = nullptr;
  QAbstractButton* buttons_[kButtons] = {};
  QButtonGroup* group1_ = nullptr;
  TDrawingPaletteHost& host_;
};

}  // namespace pxv
