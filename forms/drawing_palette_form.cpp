#include "forms/drawing_palette_form.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWindow>
#include <optional>

#include <xcb/xcb.h>

#include "forms/error_handler.h"
#include "forms/spin_edit.h"
#include "forms/tool_glyphs.h"

namespace pxv {
namespace {

struct TButtonLayout {
  int Left, Top, Width, Height;
  bool Grouped;                   // stays down when pressed, one at a time
  std::optional<TToolGlyph> Glyph;
  bool Enabled = true;
};

// By Tag: the thin top button, the tool buttons, the spare ones, the three
// shortcuts to other windows.
constexpr int kColumns[2] = {8, 32};
const TButtonLayout kButtonLayout[] = {
    {8, 4, 49, 9, true, std::nullopt},
    {kColumns[0], 16, 25, 25, true, TToolGlyph::RangeSelect},
    {kColumns[1], 16, 25, 25, true, TToolGlyph::Pen},
    {kColumns[0], 40, 25, 25, true, TToolGlyph::BlurBrush},
    {kColumns[1], 40, 25, 25, true, TToolGlyph::TextPlace},
    {kColumns[0], 64, 25, 25, true, std::nullopt},
    {kColumns[1], 64, 25, 25, true, TToolGlyph::Spare, false},
    {kColumns[0], 88, 25, 25, true, std::nullopt},
    {kColumns[1], 88, 25, 25, true, std::nullopt},
    {kColumns[0], 112, 25, 25, true, std::nullopt},
    {kColumns[1], 112, 25, 25, true, std::nullopt},
    {kColumns[0], 136, 25, 25, true, std::nullopt},
    {kColumns[1], 136, 25, 25, true, std::nullopt},
    {kColumns[0], 160, 25, 25, true, std::nullopt},
    {kColumns[1], 160, 25, 25, false, TToolGlyph::ImageInfo},
    {kColumns[0], 184, 25, 25, false, TToolGlyph::Explorer},
    {kColumns[1], 184, 25, 25, false, TToolGlyph::PaletteController},
};
constexpr int kToolTags = 5;  // tags 0 to 4 choose a tool mode

// A border without a title bar, movable but offering no buttons: window
// managers that draw a close button on every title bar whatever the window
// asks for leave it off only where there is no title bar.
void AskForBorderWithoutIcons(const QWindow& window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr) return;
  xcb_connection_t* connection = x11->connection();
  constexpr char kName[] = "_MOTIF_WM_HINTS";
  const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, sizeof kName - 1, kName);
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(connection, cookie, nullptr);
  if (atom == nullptr) return;
  // Flags: functions and decorations given; functions: move; decorations: border.
  const std::uint32_t hints[5] = {1 | 2, 4, 2, 0, 0};
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()), atom->atom, atom->atom, 32, 5,
                      hints);
  std::free(atom);
  xcb_flush(connection);
}

void SetBackground(QLabel* label, const QColor& colour) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, colour);
  label->setPalette(palette);
}

}  // namespace

TForm16::TForm16(TDrawingPaletteHost& host)
    : TPxForm(QStringLiteral("パレット"), 68, 289,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowDoesNotAcceptFocus),
      host_(host) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFixedSize(68, 289);  // FormCreate narrows the window to its panel
  Panel1 = new QFrame(this);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setGeometry(0, 0, 65, 289);

  group1_ = new QButtonGroup(this);
  for (int tag = 0; tag < kButtons; ++tag) {
    const TButtonLayout& layout = kButtonLayout[tag];
    auto* button = new QToolButton(Panel1);
    button->setGeometry(layout.Left, layout.Top, layout.Width, layout.Height);
    button->setFocusPolicy(Qt::NoFocus);
    button->setEnabled(layout.Enabled);
    if (layout.Glyph) {
      button->setIcon(ToolGlyph(*layout.Glyph));
      button->setIconSize(QSize(20, 20));
    }
    if (layout.Grouped) {
      button->setCheckable(true);
      group1_->addButton(button, tag);
    }
    button->installEventFilter(this);
    connect(button, &QToolButton::clicked, this, [this, tag] { RunCommand([this, tag] { SpeedButtonClick(tag); }); });
    buttons_[tag] = button;
  }

  auto* label2 = new QLabel(QStringLiteral("現在指定"), Panel1);
  label2->setGeometry(8, 216, 48, 12);
  label2->setAutoFillBackground(true);
  SetBackground(label2, QColor(GetRValue(clDesktop), GetGValue(clDesktop), GetBValue(clDesktop)));
  QPalette white = label2->palette();
  white.setColor(QPalette::WindowText, Qt::white);
  label2->setPalette(white);

  Label1 = new QLabel(Panel1);
  Label1->setGeometry(8, 232, 49, 17);
  Label1->setAutoFillBackground(true);
  Label1->setCursor(Qt::PointingHandCursor);
  Label1->installEventFilter(this);
  SetBackground(Label1, Qt::black);

  SpinEdit1 = new TSpinEdit(1, 10, 1, Panel1);
  SpinEdit1->setGeometry(8, 256, 49, 22);
  // The box takes the keyboard only while a width is typed into it; a press
  // anywhere else on the palette (its arrows too) commits the width.
  widthField_ = SpinEdit1->findChild<QLineEdit*>();
  for (QObject* part : std::initializer_list<QObject*>{widthField_, SpinEdit1, Panel1})
    if (part != nullptr) part->installEventFilter(this);
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { RunCommand([this] { SpinEdit1Change(); }); });
  connect(SpinEdit1, &QSpinBox::editingFinished, this, [this] { TakeKeyboard(false); });
  // Above the main window while the program is in front; when another
  // application is, its windows may cover the palette. A modal window (a
  // dialog, an error box) goes above it: the palette would hide its buttons.
  connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this] { ApplyWindowHints(); });
  // Queued: the focus may move before a closing modal window has left the list.
  connect(
      qGuiApp, &QGuiApplication::focusWindowChanged, this,
      [this] {
        const QWindow* window = windowHandle();
        if (window != nullptr && window->flags().testFlag(Qt::WindowStaysOnTopHint) != StaysOnTop()) ApplyWindowHints();
      },
      Qt::QueuedConnection);
  ShowActiveTool();
}

void TForm16::showEvent(QShowEvent* event) {
  TPxForm::showEvent(event);
  // A tool window of the main window: the window manager keeps it above that
  // window only, not above every application.
  if (windowHandle() != nullptr) {
    host_.MainWindow()->winId();
    windowHandle()->setTransientParent(host_.MainWindow()->windowHandle());
  }
  ApplyWindowHints();
}

void TForm16::ApplyWindowHints() {
  QWindow* window = windowHandle();
  if (window == nullptr) return;
  window->setFlag(Qt::WindowDoesNotAcceptFocus, !typing_);
  window->setFlag(Qt::WindowStaysOnTopHint, StaysOnTop());
  // Setting flags rewrites the decorations from them: asked for again.
  AskForBorderWithoutIcons(*window);
}

bool TForm16::StaysOnTop() {
  return QGuiApplication::applicationState() == Qt::ApplicationActive && QGuiApplication::modalWindow() == nullptr;
}

bool TForm16::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    TakeKeyboard(watched == widthField_);
    if (watched == Label1) {
      RunCommand([this] { Label1Click(); });
      return true;
    }
  }
  return TPxForm::eventFilter(watched, event);
}

void TForm16::TakeKeyboard(bool take) {
  if (windowHandle() == nullptr) return;
  if (take != typing_) {
    typing_ = take;
    ApplyWindowHints();
  }
  if (take)
    windowHandle()->requestActivate();
  else if (isActiveWindow())
    host_.MainWindow()->activateWindow();
}

void TForm16::SetDrawingColour(TColor colour) {
  host_.SetDrawingColour(colour);
  ShowDrawingColour();
}

void TForm16::ShowDrawingColour() {
  const TColor colour = DrawingColour();
  SetBackground(Label1, QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
}

void TForm16::ShowActiveTool() {
  const int tool = int(host_.ActiveTool());
  if (tool >= 0 && tool < kToolTags) buttons_[tool]->setChecked(true);
}

void TForm16::SpeedButtonClick(int Tag) {
  if (Tag < kToolTags) host_.ChooseTool(TTool(Tag));
  else if (Tag == 14) host_.ShowImageInformation();
  else if (Tag == 15) host_.ToggleFileExplorer();
  else if (Tag == 16) host_.OpenPaletteController();
  ShowActiveTool();
}

void TForm16::SpinEdit1Change() { host_.SetPenWidth(SpinEdit1->value()); }

void TForm16::Label1Click() {
  const TColor drawingColour = DrawingColour();
  const QColor current(GetRValue(drawingColour), GetGValue(drawingColour), GetBValue(drawingColour));
  const QColor chosen = QColorDialog::getColor(current, this);
  if (chosen.isValid()) SetDrawingColour(RGB(std::uint8_t(chosen.red()), std::uint8_t(chosen.green()),
                                             std::uint8_t(chosen.blue())));
}

}  // namespace pxv
