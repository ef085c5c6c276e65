#pragma once
// TForm4 "色の設定": the colour and alpha of colour correction, AND, OR and
// cellophane, with a preview of the pending operation on a copy of the
// working picture.
#include <functional>

#include "filters/filter_table.h"
#include "forms/picture_host.h"
#include "forms/pixvane_form.h"
#include "platform/bitmap.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QSlider;

namespace pxv {

// The pending colour filter run on `preview`, a copy of the working picture,
// with the sliders as they stand and without an undo snapshot.
using TColourPreview = std::function<void(TBitmap& preview, const TColourSliders& sliders)>;

class TForm4 : public TPxForm {
  Q_OBJECT
 public:
  TForm4(const TPictureHost& host, TColourPreview preview);

  // Before each showing: the red, green and blue sliders (and alpha too when
  // withAlpha) get the range and position, and the preview shows the working
  // picture as it is now.
  void Prepare(int minimum, int maximum, int position, bool withAlpha);
  TColourSliders Sliders() const;
  const TBitmap& PreviewPicture() const { return preview_; }

  // "更新": the pending operation applied to a fresh copy of the working
  // picture, without an undo snapshot.
  void Button1Click();

  QSlider* TrackBar1 = nullptr;  // red
  QSlider* TrackBar2 = nullptr;  // green
  QSlider* TrackBar3 = nullptr;  // blue
  QSlider* TrackBar4 = nullptr;  // alpha
  QPushButton* Button1 = nullptr;  // "更新"
  QPushButton* Button2 = nullptr;  // "閉じる"
  QScrollArea* ScrollBox1 = nullptr;
  QLabel* Image1 = nullptr;  // the preview

 private:
  void ShowPreview();

  const TPictureHost& host_;
  TColourPreview previewPendingFilter_;
  TBitmap preview_;
};

}  // namespace pxv
