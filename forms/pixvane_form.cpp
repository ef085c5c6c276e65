#include "forms/pixvane_form.h"

#include "platform/fonts.h"

namespace pxv {

TPxForm::TPxForm(const QString& caption, int clientWidth, int clientHeight, Qt::WindowFlags flags)
    : QDialog(nullptr, flags) {
  setWindowTitle(caption);
  setFont(DefaultFont());
  resize(clientWidth, clientHeight);
}

}  // namespace pxv
