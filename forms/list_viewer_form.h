#pragma once
// TForm5: the list viewer: thumbnails of the pictures of a folder in 132 × 132
// cells, with a progress bar while they are built, "選択" and a double click
// to open one, "閉じる" to close.
#include <QImage>
#include <functional>
#include <string>
#include <vector>

#include "forms/pixvane_form.h"

class QListWidget;
class QProgressBar;

namespace pxv {

class TForm5 : public TPxForm {
  Q_OBJECT
 public:
  // openSelection: "選択" and a double click open the selected cell's file.
  explicit TForm5(std::function<void()> openSelection);

  // A new build: the caption names the folder, the cells and names are
  // cleared, the progress bar is at 0, and the window shows (not modally).
  void StartBuild(const std::string& folder, std::vector<std::string> names);
  // The next cell, with the message of a file that failed as its tooltip.
  void AppendCell(const QImage& image, const QString& toolTip);
  void SetProgress(int percent);

  int CellCount() const;
  // The names whose cells are shown, in cell order.
  const std::vector<std::string>& Names() const { return names_; }
  // The selected cell, or -1.
  int SelectedIndex() const;

 private:
  void Button2Click();  // "選択"

  QListWidget* ListBox1;
  QProgressBar* ProgressBar1;
  std::vector<std::string> names_;
  std::function<void()> openSelection_;
};

}  // namespace pxv
