#pragma once
// The layout of the main window TForm1 as data: the menu tree, the tool bar
// and the status bar panels. The main window builds its widgets from it.
#include <span>

namespace pxv {

enum class TMenuItemKind {
  Plain,
  Check,       // shows a check mark that its command sets
  RadioGroup,  // one of a group in which exactly one item is checked
};

struct TMenuItemLayout {
  int Depth;              // 0 the menu bar's menus, 1 their items, 2 and 3 submenu items
  const char* Name;       // component name; the command is looked up by it
  const char* Caption;
  char Shortcut = 0;      // Ctrl plus this letter, or none
  int Tag = 0;
  TMenuItemKind Kind = TMenuItemKind::Plain;
  bool Checked = false;   // initial check mark
  bool Visible = true;
  // False for the items that run nothing; every other item without a submenu
  // is connected to a handler or to a row of the filter table.
  bool HasCommand = true;
};

// Depth-first, top to bottom: the order in which shortcut keys are matched.
std::span<const TMenuItemLayout> MainMenuLayout();

// The main tool bar's glyphs, then the drawing palette's.
enum class TToolGlyph {
  Open, Save, Exit, Previous, Next, ConvertAll, ListView,
  RangeSelect, Pen, BlurBrush, TextPlace, Spare, ImageInfo, Explorer, PaletteController
};

struct TToolButtonLayout {
  const char* Name;
  const char* Hint;
  TToolGlyph Glyph;
  bool DividerBefore = false;
};

std::span<const TToolButtonLayout> MainToolBarLayout();
inline constexpr int kToolBarHeight = 33;

struct TStatusPanelLayout {
  const char* Text;
  int Width;
  bool Lowered;  // the default lowered bevel; the others have none
};

std::span<const TStatusPanelLayout> MainStatusBarLayout();

}  // namespace pxv
