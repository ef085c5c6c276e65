#pragma once
// File names are bytes: they are kept as std::string from listing to opening
// and decoded only for display (UTF-8 when valid, else Shift-JIS), so a
// Shift-JIS name from an old disk still opens. The one name order and the one
// mask rule of the program live here; the explorer, the drop, the list viewer,
// the batch conversion, the AVI creation and the plug-in host all use them.
#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace pxv {

// The name as the user reads it.
QString DisplayFileName(std::string_view bytes);
// A path as the user reads it: each of its names decoded on its own, so a
// Shift-JIS name in a UTF-8 folder reads right.
QString DisplayPath(std::string_view path);

// Names compare ignoring case (Unicode case folding of the displayed name),
// ties by their bytes, so the order is total and the same on every run.
// Negative, zero or positive, as strcmp.
int CompareFileNames(std::string_view a, std::string_view b);
bool FileNameLess(std::string_view a, std::string_view b);

// Sorts names (or full paths: the whole string is compared) in that order,
// folding each name once rather than on every comparison.
void SortFileNames(std::vector<std::string>& names);

// File masks: '*' any run, '?' one character, compared ignoring case; "*.*"
// and "*" match every name, a name without a dot too. A mask
// list separated by ';' matches when one of its masks does.
bool MatchesMask(std::string_view name, std::string_view mask);

}  // namespace pxv
