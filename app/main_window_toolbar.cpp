// The tool bar buttons that have no menu item of their own.
#include "app/main_window.h"

namespace pxv {

// "戻る": the previous picture of the explorer's list.
void TForm1::PreviousButtonClick() {}

// "次へ": the next picture of the explorer's list.
void TForm1::NextButtonClick() {}

}  // namespace pxv
