#pragma once
// The reader of the maker's protected picture packages (".mip"). Their format
// is not published, so this reader opens nothing: the loading routine creates
// it, gives it the file name and asks it to open the package, and the picture
// it was loading into stays as it was.
#include <string>

namespace pxv {

class TMipPackageReader {
 public:
  void SetFileName(const std::string& fileName) { fileName_ = fileName; }
  const std::string& FileName() const { return fileName_; }
  // Whether a package was opened: never, as no package format is known.
  bool Open() { return false; }

 private:
  std::string fileName_;
};

}  // namespace pxv
