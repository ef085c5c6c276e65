#include "forms/palette_controller_form.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QWindow>
#include <algorithm>

#include "colour/pxdib.h"
#include "forms/color_bar.h"
#include "forms/error_handler.h"

namespace pxv {
namespace {

constexpr int kCellWidth = 20;
constexpr int kCellHeight = 16;
constexpr int kGridWidth = 16 * kCellWidth;    // 320
constexpr int kGridHeight = 16 * kCellHeight;  // 256

QColor ToQColor(TColor colour) { return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }

// The working picture as a bitmap object, or none when it has no colour table
// to edit.
bool AssignPalettePicture(const TBitmap& picture, TPxDIB& dib) {
  if (picture.Empty()) return false;
  dib.Assign(picture);
  return dib.BitCount() <= 8;
}

}  // namespace

// The paint box: every paint shows the grid with the marks; the mouse goes to
// the form's handlers.
class TForm7::TPaintBox : public QWidget {
 public:
  TPaintBox(TForm7& form, QWidget* parent) : QWidget(parent), form_(form) { setMouseTracking(true); }

 protected:
  void paintEvent(QPaintEvent*) override { form_.DrawMarks(); }
  void mouseMoveEvent(QMouseEvent* event) override {
    const QPoint point = event->position().toPoint();
    RunCommand([&] { form_.PaintBox1MouseMove(point); });
  }
  void mousePressEvent(QMouseEvent* event) override {
    const QPoint point = event->position().toPoint();
    RunCommand([&] { form_.PaintBox1MouseDown(point); });
  }

 private:
  TForm7& form_;
};

TForm7::TForm7(TPictureHost& host, std::function<void(TColor)> chooseDrawingColour)
    : TPxForm(QStringLiteral("パレットコントローラー"), 337, 348,
              Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                  Qt::WindowCloseButtonHint),
      host_(host),
      chooseDrawingColour_(std::move(chooseDrawingColour)) {
  setFixedSize(337, 348);
  Image1 = QImage(kGridWidth, kGridHeight, QImage::Format_RGB32);
  Image1.fill(Qt::black);

  SpeedButton1 = new QToolButton(this);
  SpeedButton1->setText(QStringLiteral("反映"));
  SpeedButton1->setGeometry(4, 3, 48, 22);
  SpeedButton2 = new QToolButton(this);
  SpeedButton2->setText(QStringLiteral("閉じる"));
  SpeedButton2->setGeometry(54, 3, 48, 22);

  Panel1 = new QFrame(this);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setGeometry(7, 29, kGridWidth + 2, kGridHeight + 2);
  UseDesktopColours(Panel1);
  PaintBox1 = new TPaintBox(*this, Panel1);
  PaintBox1->setGeometry(1, 1, kGridWidth, kGridHeight);

  ColorBar1 = new TColorBar(this);
  ColorBar1->setGeometry(7, 293, 249, 47);
  ColorBar1->SetBits(8);
  ColorBar1->SetAlpha(false);
  ColorBar1->SetExtension(false);
  ColorBar1->OnChanging = [this] { RunCommand([this] { ColorBar1Changing(); }); };

  Button1 = new QPushButton(QStringLiteral("更新"), this);
  Button1->setGeometry(262, 293, 68, 22);
  Button2 = new QPushButton(QStringLiteral("初期化"), this);
  Button2->setGeometry(262, 318, 68, 22);

  connect(SpeedButton1, &QToolButton::clicked, this, [this] { RunCommand([this] { SpeedButton1Click(); }); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { RunCommand([this] { SpeedButton2Click(); }); });
  connect(Button1, &QPushButton::clicked, this, [this] { RunCommand([this] { Button1Click(); }); });
  connect(Button2, &QPushButton::clicked, this, [this] { RunCommand([this] { Button2Click(); }); });
}

int TForm7::EntryAt(QPoint point) {
  // Clamped per axis: a point outside the grid must not address an entry past 255.
  const int column = std::clamp(point.x() / kCellWidth, 0, 15);
  const int row = std::clamp(point.y() / kCellHeight, 0, 15);
  return column + row * 16;
}

QRect TForm7::Swatch(int entry) {
  return QRect(entry % 16 * kCellWidth, entry / 16 * kCellHeight, kCellWidth, kCellHeight);
}

void TForm7::DrawSwatch(int entry, TColor colour) {
  QPainter painter(&Image1);
  painter.setPen(Qt::black);
  painter.setBrush(ToQColor(colour));
  const QRect cell = Swatch(entry);
  painter.drawRect(cell.adjusted(0, 0, -1, -1));  // the outline inside the cell, as Rectangle draws it
}

bool TForm7::ReadWorkingPalette() {
  TPxDIB dib;
  if (!AssignPalettePicture(host_.Picture(), dib)) return false;
  for (int i = 0; i < 256; ++i) {
    PaletteColors[i] = dib.Colors(i);
    DrawSwatch(i, PaletteColors[i]);
  }
  return true;
}

void TForm7::Open() {
  if (!ReadWorkingPalette()) return;
  HoverCell = SelectedCell = QPoint(1, 1);
  PaintBox1->update();
  winId();
  if (QWindow* main = host_.MainWindow()->windowHandle()) windowHandle()->setTransientParent(main);
  show();
  raise();
}

void TForm7::DrawMarks() {
  QPainter painter(PaintBox1);
  painter.drawImage(0, 0, Image1);
  painter.setBrush(Qt::NoBrush);
  for (const auto& [cell, colour] : {std::pair{HoverCell, Qt::white}, std::pair{SelectedCell, Qt::red}}) {
    painter.setPen(QPen(colour, 2));
    painter.drawRect(Swatch(EntryAt(cell)).adjusted(0, 0, -1, -1));
  }
}

void TForm7::PaintBox1MouseMove(QPoint point) {
  HoverCell = point.x() < 1 || point.y() < 1 ? QPoint(1, 1) : point;
  PaintBox1->update();
}

void TForm7::PaintBox1MouseDown(QPoint point) {
  SelectedCell = point.x() <= 0 || point.y() <= 0 ? QPoint(1, 1) : point;
  const TColor colour = ColorToRGB(PaletteColors[EntryAt(SelectedCell)]);
  chooseDrawingColour_(colour);
  ColorBar1->SetByIndex(0, GetRValue(colour));
  ColorBar1->SetByIndex(1, GetGValue(colour));
  ColorBar1->SetByIndex(2, GetBValue(colour));
}

void TForm7::ColorBar1Changing() {
  DrawSwatch(EntryAt(SelectedCell), RGB(ColorBar1->R(), ColorBar1->G(), ColorBar1->B()));
  PaintBox1->update();
}

void TForm7::Button1Click() {
  PaletteColors[EntryAt(SelectedCell)] = RGB(ColorBar1->R(), ColorBar1->G(), ColorBar1->B());
}

void TForm7::SpeedButton1Click() {
  TPxDIB dib;
  if (!AssignPalettePicture(host_.Picture(), dib)) return;
  for (int i = 0; i < 256; ++i) dib.SetColors(i, PaletteColors[i]);
  TBitmap recoloured;
  dib.AssignTo(recoloured);
  // Undoable: the old table could otherwise be written irreversibly onto a
  // picture loaded since the controller was opened.
  host_.ReplacePicture(std::move(recoloured), true);
}

void TForm7::Button2Click() {
  ReadWorkingPalette();
  PaintBox1->update();
}

void TForm7::SpeedButton2Click() { hide(); }

}  // namespace pxv
