// The commands of the menu "コンバート(&C)".
#include "app/main_window.h"
#include "forms/avi_form.h"
#include "forms/form_registry.h"

namespace pxv {

void TForm1::ConnectConvertMenu() {
  Connect("ConvertAll1", &TForm1::ConvertAll1Click);
  Connect("MakeAvi1", &TForm1::MakeAvi1Click);
}

// "現在ディレクトリ全変換": every picture of the current directory converted.
void TForm1::ConvertAll1Click() {}

// "ＡＶＩの作成": the pictures of the explorer's list as a movie.
void TForm1::MakeAvi1Click() { Forms().Form6->OpenWithExplorerList(); }

}  // namespace pxv
