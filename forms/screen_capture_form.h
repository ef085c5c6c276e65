#pragma once
// TForm10: the screen capture dialog. It lists the whole screen and the
// visible top-level windows and copies the chosen one into the working
// picture.
#include <cstdint>
#include <vector>

#include "forms/picture_host.h"
#include "forms/pixvane_form.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace pxv {

class TScreenSource;

class TForm10 : public TPxForm {
  Q_OBJECT
 public:
  explicit TForm10(TPictureHost& host);

  // The menu command: fills the lists from one pass over the source's windows,
  // shows the dialog modally with the first choice selected and, when "開始"
  // closes it, captures the choice into the main window's working picture.
  void Run(TScreenSource& source);

  QLabel* Label1;         // "ＣａｐｔｕｒｅＴｏｏｌ"
  QListWidget* ListBox1;  // the choices
  QCheckBox* CheckBox1;   // "このウィンドウを隠す"
  QPushButton* Button1;   // "開始"
  QPushButton* Button2;   // "閉じる"

 private:
  void FillLists(TScreenSource& source);
  // Hides what must not be in the picture, shows the chosen window, waits a
  // second for the screen to settle and copies it.
  void Capture(TScreenSource& source, std::uint32_t handle);

  // Parallel to ListBox1: 0 for the whole screen, then each window's handle,
  // from the same pass as the titles.
  std::vector<std::uint32_t> handles_;
  TPictureHost& host_;
};

}  // namespace pxv
