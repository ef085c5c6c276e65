#pragma once
// TForm3: the mosaic size dialog. It previews the mosaic on its own copy of the
// picture; only "OK" hands the preview over.
#include <QElapsedTimer>

#include "filters/mosaic.h"
#include "forms/pixvane_form.h"
#include "platform/bitmap.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace pxv {

class TBitmapImage;

class TForm3 : public TPxForm {
  Q_OBJECT
 public:
  TForm3();

  // Shows the dialog modally over a copy of picture; true and the preview in
  // result when "OK" closed it. "キャンセル" and the close box give false.
  bool Execute(const TBitmap& picture, TBitmap& result);
  // The state that lasts between passes (the pen width, the random numbers).
  TMosaicState& State() { return state_; }
  const TBitmap& Preview() const { return preview_; }

  TBitmapImage* Image1;       // the preview, at actual size, clipped
  QLabel* Label1;             // progress, else the credit
  QCheckBox* CheckBox1;       // "自動プレービューをやめる"
  QPushButton* Button3;       // "手動プレービュー"
  QSpinBox* SpinEdit1;        // cell width
  QSpinBox* SpinEdit2;        // cell height
  QComboBox* ComboBox1;       // shape
  QPushButton* Button2;       // "キャンセル"
  QPushButton* Button1;       // "OK"

 private:
  void SpinEditChange();
  void DrawPass();
  void ShowProgress(int percent);

  TBitmap source_;
  TBitmap preview_;
  TMosaicState state_;
  QElapsedTimer shownAt_;
};

}  // namespace pxv
