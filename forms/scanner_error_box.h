#pragma once
// The "TWAIN Error" box: the message with a warning icon and an OK button,
// the library's or the device's reason as its informative text.
class QWidget;

namespace pxv {

class ETwainError;

void ShowTwainError(const ETwainError& error, QWidget* parent);

}  // namespace pxv
