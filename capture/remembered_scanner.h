#pragma once
// The scanner chosen with "設定", kept between runs as one line in the file
// "scanner" of the user's data folder; "実行" opens it when it is still there.
#include <string>

namespace pxv {

// The remembered device name, empty when none was chosen (or the file cannot
// be read).
std::string RememberedScanner();
// Raises EFCreateError when the data folder or the file cannot be written;
// the file keeps its old line then.
void RememberScanner(const std::string& deviceName);

}  // namespace pxv
