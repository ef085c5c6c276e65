// The commands of the menu "ヘルプ(&H)".
#include <QDesktopServices>
#include <QDir>
#include <QUrl>

#include "app/main_window.h"
#include "forms/about_form.h"
#include "forms/form_registry.h"

namespace pxv {

void TForm1::ConnectHelpMenu() {
  Connect("Help2", &TForm1::Help2Click);
  Connect("About1", &TForm1::About1Click);
}

// "ヘルプ": HELP.CHM of the start folder (never of the folder being browsed)
// with its default application; nothing is said on failure.
void TForm1::Help2Click() {
  QDesktopServices::openUrl(
      QUrl::fromLocalFile(QDir(QString::fromStdString(StartFolder())).absoluteFilePath(QStringLiteral("HELP.CHM"))));
}

// "ソフトウェア情報".
void TForm1::About1Click() { Forms().About->ShowModal(); }

}  // namespace pxv
