#pragma once
// TSpinEdit: a number box that takes any number typed into it and brings it
// into its range when the typing ends (Enter or leaving the box), as the
// program's users expect: 0 typed into a box of 1 to 10 becomes 1, 11 becomes
// 10. Qt's own box would refuse the keystroke instead.
#include <QSpinBox>

namespace pxv {

class TSpinEdit : public QSpinBox {
  Q_OBJECT
 public:
  TSpinEdit(int minimum, int maximum, int value, QWidget* parent = nullptr);

  // At most that many characters can be typed (0: any); the arrows still
  // reach every value of the range.
  void SetMaxTypedLength(int length) { maxTypedLength_ = length; }

  QValidator::State validate(QString& text, int& position) const override;
  void fixup(QString& text) const override;

 private:
  int maxTypedLength_ = 0;
};

}  // namespace pxv
