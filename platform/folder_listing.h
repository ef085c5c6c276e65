#pragma once
// Reading a folder as the explorer and the list viewer see it: names are bytes,
// in the one name order (platform/file_names.h), whatever order the file system
// lists them in. A folder that cannot be read (vanished, no permission) lists
// nothing.
#include <string>
#include <string_view>
#include <vector>

namespace pxv {

// Names of the files of folder (not folders; hidden ones included) that match
// the mask list, sorted. Links count as what they point to.
std::vector<std::string> ListFiles(const std::string& folder, std::string_view masks);

// Names of the subfolders of folder, "." and ".." excluded, hidden ones
// included, sorted.
std::vector<std::string> ListSubfolders(const std::string& folder);

// Names of the files of folder that are not hidden (no leading dot) and whose
// name passes keep, sorted.
std::vector<std::string> ListVisibleFiles(const std::string& folder, bool (*keep)(const std::string& name));

// folder + "/" + name, without doubling the separator after "/".
std::string JoinPath(std::string_view folder, std::string_view name);

// The folder part of a path with its trailing "/" ("/a/b.png" → "/a/"), and the
// name part ("b.png").
std::string FolderOf(std::string_view path);
std::string NameOf(std::string_view path);

// Whether a plain file (or a link to one) exists under the path.
bool IsFile(const std::string& path);
// Whether a folder (or a link to one) exists under the path.
bool IsFolder(const std::string& path);

}  // namespace pxv
