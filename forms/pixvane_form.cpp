#include "forms/pixvane_form.h"

#include <QPalette>

#include "platform/fonts.h"

namespace pxv {

TPxForm::TPxForm(const QString& caption, int clientWidth, int clientHeight, Qt::WindowFlags flags)
    : QDialog(nullptr, flags) {
  setWindowTitle(caption);
  setFont(DefaultFont());
  resize(clientWidth, clientHeight);
}

void UseDesktopColours(QWidget* widget) {
  QPalette palette = widget->palette();
  for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
    palette.setColor(role, QColor(kDesktopColour));
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(role, Qt::white);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

}  // namespace pxv
