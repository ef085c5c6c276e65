#pragma once
// TForm2: the BMP colour-reduction settings. Every BMP save with the
// colour-count check on opens it: it shows the picture beside a preview of the
// chosen depth and writes the BMP file itself.
#include <string>

#include "colour/pixel_format.h"
#include "forms/pixvane_form.h"
#include "platform/bitmap.h"

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace pxv {

class TBitmapImage;

class TForm2 : public TPxForm {
  Q_OBJECT
 public:
  TForm2();

  // The opener: the picture to save into Image1, the target path (ending in
  // ".BMP"), then the dialog modally. True when the file was written.
  bool Execute(const TBitmap& picture, const std::string& target);

  // The storage format of a choice of ComboBox1 (0 to 5).
  static TPxPixelFormat ChoiceFormat(int index);

  // The controls, named as on the form.
  QFrame* Panel1;
  QFrame* Panel2;
  TBitmapImage* Image1;  // the picture to save
  TBitmapImage* Image2;  // the preview
  QComboBox* ComboBox1;
  QLabel* Label1;
  // Over the preview: why the remembered choice cannot be made of this picture.
  QLabel* PreviewFailure;
  QPushButton* Button1;  // "保存"
  QPushButton* Button2;  // "キャンセル"

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The preview of the chosen depth.
  void ComboBox1Change();
  // The first preview of a new picture, once the dialog shows: a choice
  // remembered from an earlier picture that fails on this one says so in the
  // preview, not in a box before the dialog.
  void PreviewRememberedChoice();
  // "保存": the same conversion written to the target; the dialog closes only
  // when the file is complete.
  void Button1Click();
  // "キャンセル": closes without writing.
  void Button2Click();

  std::string target_;
  bool written_ = false;
  bool previewPending_ = false;
};

}  // namespace pxv
