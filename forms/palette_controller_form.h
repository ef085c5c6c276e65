#pragma once
// TForm7: the palette controller. It shows the colour table of a working
// picture of at most 8 bits per pixel as 16 × 16 swatches; the user picks an
// entry, edits it with the colour bar, stores it with "更新" and writes the
// whole table into the picture with "反映".
#include <QImage>
#include <QPoint>
#include <array>
#include <functional>

#include "forms/picture_host.h"
#include "forms/pixvane_form.h"
#include "platform/colour_types.h"

class QFrame;
class QPushButton;
class QToolButton;

namespace pxv {

class TColorBar;

class TForm7 : public TPxForm {
  Q_OBJECT
 public:
  // chooseDrawingColour: a click on a swatch makes its colour the drawing
  // colour.
  TForm7(TPictureHost& host, std::function<void(TColor)> chooseDrawingColour);

  // The opening, by the menu item "パレットコントローラー" or the drawing
  // palette: the working picture's table into the grid and the window shown.
  // A picture above 8 bits per pixel (or none) leaves everything as it was.
  void Open();

  // The grid geometry: the entry a point of the paint box addresses, each axis
  // clamped to the 16 columns and rows, and the swatch of an entry.
  static int EntryAt(QPoint point);
  static QRect Swatch(int entry);

  // The table being edited; it reaches the picture only through "反映".
  std::array<TColor, 256> PaletteColors{};
  QPoint HoverCell{1, 1};
  QPoint SelectedCell{1, 1};

  // The controls, named as on the form.
  QToolButton* SpeedButton1;  // "反映"
  QToolButton* SpeedButton2;  // "閉じる"
  QFrame* Panel1;
  QWidget* PaintBox1;
  QImage Image1;  // the swatch grid, hidden: the paint box shows it with the marks
  TColorBar* ColorBar1;
  QPushButton* Button1;  // "更新"
  QPushButton* Button2;  // "初期化"

 private:
  class TPaintBox;
  friend class TPaintBox;

  // The grid and PaletteColors from the working picture; false when it is not
  // a palette picture.
  bool ReadWorkingPalette();
  void DrawSwatch(int entry, TColor colour);
  // The grid with a white frame round the hover cell and a red one round the
  // selected cell, onto the paint box.
  void DrawMarks();

  void PaintBox1MouseMove(QPoint point);
  void PaintBox1MouseDown(QPoint point);
  void ColorBar1Changing();
  void Button1Click();
  void SpeedButton1Click();
  void Button2Click();
  void SpeedButton2Click();

  TPictureHost& host_;
  std::function<void(TColor)> chooseDrawingColour_;
};

}  // namespace pxv
