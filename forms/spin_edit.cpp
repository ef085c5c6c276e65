#include "forms/spin_edit.h"

#include <algorithm>

namespace pxv {

TSpinEdit::TSpinEdit(int minimum, int maximum, int value, QWidget* parent) : QSpinBox(parent) {
  setRange(minimum, maximum);
  setValue(value);
}

QValidator::State TSpinEdit::validate(QString& text, int& /*position*/) const {
  const QString digits = text.trimmed();
  // The value the arrows set may be longer than what can be typed.
  if (maxTypedLength_ > 0 && digits.size() > maxTypedLength_ && digits != textFromValue(value()))
    return QValidator::Invalid;
  if (digits.isEmpty() || digits == QStringLiteral("-")) return QValidator::Intermediate;
  bool number = false;
  const qlonglong value = digits.toLongLong(&number);
  if (!number) return QValidator::Invalid;
  return value >= minimum() && value <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

void TSpinEdit::fixup(QString& text) const {
  bool number = false;
  const qlonglong value = text.trimmed().toLongLong(&number);
  // An empty box keeps the value it had.
  if (number) text = QString::number(std::clamp<qlonglong>(value, minimum(), maximum()));
}

}  // namespace pxv
