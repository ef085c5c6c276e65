#pragma once
// The explorer's list of picture files, as the commands that work on it see it
// (previous/next, the batch conversion, the AVI creation, the drop, the image
// information). Paths are bytes, as the file system gives them.
#include <string>
#include <vector>

namespace pxv {

class TFileList {
 public:
  virtual ~TFileList() = default;
  virtual std::string Folder() const = 0;                 // bytes
  virtual std::vector<std::string> Entries() const = 0;   // full paths (bytes), in the one name order; a snapshot
  virtual int SelectedIndex() const = 0;                  // -1: none
  virtual void Select(int index) = 0;                     // selects the entry and opens it as a click does
};

TFileList& ExplorerList();  // the file explorer's list

}  // namespace pxv
