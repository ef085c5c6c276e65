// Building the main window's menu, tool bar and status bar from its layout.
#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <set>
#include <vector>

#include "app/main_window.h"
#include "forms/error_handler.h"
#include "forms/main_form_layout.h"
#include "forms/tool_glyphs.h"

namespace pxv {
namespace {

// A handler run through the general error handler.
auto Guarded(TForm1* form, void (TForm1::*handler)()) {
  return [form, handler] { RunCommand([&] { (form->*handler)(); }); };
}

}  // namespace

void TForm1::BuildMenu() {
  // menus[d] is the menu that receives the items of depth d + 1.
  std::vector<QMenu*> menus;
  QActionGroup* radioGroup = nullptr;
  // A shortcut key runs the first item that carries it, in menu order; the
  // later items only show it. (Qt would run none of two items sharing a key.)
  std::set<char> shortcutsTaken;
  const auto layout = MainMenuLayout();
  for (std::size_t i = 0; i < layout.size(); ++i) {
    const TMenuItemLayout& item = layout[i];
    const bool hasChildren = i + 1 < layout.size() && layout[i + 1].Depth > item.Depth;
    menus.resize(item.Depth);
    QAction* action;
    if (item.Depth == 0) {
      QMenu* menu = menuBar()->addMenu(QString::fromUtf8(item.Caption));
      menus.push_back(menu);
      action = menu->menuAction();
    } else if (hasChildren) {
      QMenu* menu = menus.back()->addMenu(QString::fromUtf8(item.Caption));
      menus.push_back(menu);
      action = menu->menuAction();
    } else {
      action = menus.back()->addAction(QString::fromUtf8(item.Caption));
    }
    action->setObjectName(QString::fromUtf8(item.Name));
    action->setData(item.Tag);
    action->setVisible(item.Visible);
    if (item.Shortcut != 0) {
      const QKeySequence key(QStringLiteral("Ctrl+%1").arg(QChar(item.Shortcut)));
      if (shortcutsTaken.insert(item.Shortcut).second)
        action->setShortcut(key);
      else
        action->setText(action->text() + '\t' + key.toString(QKeySequence::NativeText));
    }
    if (item.Kind != TMenuItemKind::Plain) {
      action->setCheckable(true);
      action->setChecked(item.Checked);
    }
    if (item.Kind == TMenuItemKind::RadioGroup) {
      if (radioGroup == nullptr || i == 0 || layout[i - 1].Kind != TMenuItemKind::RadioGroup)
        radioGroup = new QActionGroup(this);
      radioGroup->addAction(action);
    }
    menuItems_[item.Name] = action;
  }
  ConnectSystemMenu();
  ConnectEditMenu();
  ConnectConvertMenu();
  ConnectDisplayMenu();
  ConnectPaletteMenu();
  ConnectImageEditMenu();
  ConnectFilterCommands();
  ConnectHelpMenu();
}

void TForm1::Connect(const char* name, void (TForm1::*handler)()) {
  commandItems_.insert(name);
  connect(MenuItem(name), &QAction::triggered, this, Guarded(this, handler));
}

void TForm1::Connect(const char* name, void (TForm1::*handler)(int)) {
  commandItems_.insert(name);
  QAction* action = MenuItem(name);
  connect(action, &QAction::triggered, this, [this, handler, action] {
    RunCommand([&] { (this->*handler)(action->data().toInt()); });
  });
}

void TForm1::BuildToolBar() {
  QToolBar* bar = addToolBar(QStringLiteral("ToolBar1"));
  bar->setObjectName(QStringLiteral("ToolBar1"));
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->setFixedHeight(kToolBarHeight);
  bar->setContextMenuPolicy(Qt::PreventContextMenu);
  const std::map<std::string, void (TForm1::*)()> commands{
      {"OpenButton", &TForm1::LoadPic1Click},       {"SaveButton", &TForm1::SavePic1Click},
      {"ExitButton", &TForm1::Exit1Click},          {"PreviousButton", &TForm1::PreviousButtonClick},
      {"NextButton", &TForm1::NextButtonClick},     {"ConvertAllButton", &TForm1::ConvertAll1Click},
      {"ListViewButton", &TForm1::ListView1Click},
  };
  for (const TToolButtonLayout& layout : MainToolBarLayout()) {
    if (layout.DividerBefore) bar->addSeparator();
    auto* button = new QToolButton(bar);
    button->setObjectName(QString::fromUtf8(layout.Name));
    button->setAutoRaise(true);
    button->setIcon(ToolGlyph(layout.Glyph));
    button->setToolTip(QString::fromUtf8(layout.Hint));
    const auto handler = commands.at(layout.Name);
    connect(button, &QToolButton::clicked, this, Guarded(this, handler));
    bar->addWidget(button);
  }
}

void TForm1::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("StatusBar1"));
  bar->setSizeGripEnabled(false);
  // The panels keep their widths side by side; a narrow window cuts the last
  // ones off instead of squeezing them over each other.
  auto* panels = new QWidget(bar);
  panels->setMinimumSize(0, 0);
  int panel = 0, left = 0, height = 0;
  for (const TStatusPanelLayout& layout : MainStatusBarLayout()) {
    auto* label = new QLabel(QString::fromUtf8(layout.Text), panels);
    label->setObjectName(QStringLiteral("Panel%1").arg(panel));
    label->setFrameStyle(layout.Lowered ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
    height = std::max(height, label->sizeHint().height());
    label->setGeometry(left, 0, layout.Width, label->sizeHint().height());
    left += layout.Width;
    statusPanels_[panel++] = label;
  }
  panels->setFixedHeight(height);
  bar->addWidget(panels, 1);
}

}  // namespace pxv
