// The view's mouse tools: range selection, pen, blur brush, text placement
// and the right-button colour pick.
#include "app/main_window.h"

namespace pxv {

std::optional<TRect> TForm1::SelectedArea() const {
  if (ToolMode != 1 || !Selection.SelectionDone) return std::nullopt;
  return OrderedClipped(Rect(Selection.X1, Selection.Y1, Selection.X2, Selection.Y2), picture_.Width(),
                        picture_.Height());
}

}  // namespace pxv
