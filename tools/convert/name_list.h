#pragma once
// The list of files of --files-from: names kept as the bytes they are, one per
// line or, with -0, separated by NUL characters (what find -print0 writes), so
// that any name a folder holds, Shift-JIS ones and names with new lines
// included, reaches the run unchanged.
#include <string>
#include <vector>

namespace pxv::convert {

// Splits the bytes into names; empty names (a trailing separator, blank lines)
// are dropped.
std::vector<std::string> SplitNameList(const std::string& bytes, bool nulSeparated);

// Reads the list from the file, or from standard input for "-"; raises EUsage
// when it cannot be read.
std::vector<std::string> ReadNameList(const std::string& source, bool nulSeparated);

}  // namespace pxv::convert
