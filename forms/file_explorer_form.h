#pragma once
// TForm15: the file explorer: the volume, the folder and the list of picture
// files of the program. Its folder is its own state (the program never changes
// its current directory); its list is what previous/next, the batch
// conversion, the AVI creation and the drop work on.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "forms/file_list.h"
#include "forms/pixvane_form.h"

class QComboBox;
class QListWidget;
class QListWidgetItem;

namespace pxv {

// What the explorer's list does in the main window: the file click and the
// double click (clickedByUser: the user clicked that very entry with the
// mouse), and the explorer closed by its own close button.
struct TExplorerCommands {
  std::function<void(bool clickedByUser)> FileClick;
  std::function<void(bool clickedByUser)> FileDoubleClick;
  std::function<void()> Closed;
};

class TForm15 : public TPxForm, public TFileList {
  Q_OBJECT
 public:
  explicit TForm15(TExplorerCommands commands);

  std::string Folder() const override { return folder_; }
  std::vector<std::string> Entries() const override { return entries_; }
  int SelectedIndex() const override;
  // Selects the entry and runs the file click, as a click by keyboard does: a
  // file for the desktop's default action is skipped.
  void Select(int index) override;

  // Selects the entry (-1: none) without running the file click.
  void SetSelectedIndex(int index);
  // The selected entry's full path, or empty.
  std::string SelectedPath() const;
  int Count() const { return int(entries_.size()); }

  // Moves the folder list, and with it the file list, to folder. A folder
  // that cannot be read shows empty lists.
  void SetFolder(const std::string& folder);
  // The file-type box from "description|masks|" pairs; the first is chosen.
  void SetFilter(const QString& filter);
  // The drop: the list becomes these full paths, sorted, shown in full.
  void SetDroppedFiles(std::vector<std::string> paths);
  // Reads the folder again after a command wrote files into it, keeping the
  // selected file and the list's scroll position; a list of dropped files
  // stays as it is.
  void Reread();

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  void DriveComboBox1Change();
  void FilterComboBox1Change();
  void DirectoryListBox1Activate(QListWidgetItem* item);
  void FileListBox1Click(QListWidgetItem* item);
  void FileListBox1RowChange();
  void FileListBox1DblClick(QListWidgetItem* item);
  // The files of the folder that match the mask.
  void ReadEntries();
  void FillDirectoryList();
  void FillFileList(bool fullPaths);
  // The controls shown again from the state (after a refused change).
  void ShowState();

  QComboBox* DriveComboBox1;
  QComboBox* FilterComboBox1;
  QListWidget* DirectoryListBox1;
  QListWidget* FileListBox1;

  std::string folder_;
  std::string mask_ = "*.*";
  std::vector<std::string> entries_;  // full paths
  bool droppedList_ = false;
  bool settingSelection_ = false;
  std::vector<std::string> volumes_;
  // The folder last shown on each volume: choosing a volume goes back there.
  std::map<std::string, std::string> volumeFolders_;
  TExplorerCommands commands_;
};

}  // namespace pxv
