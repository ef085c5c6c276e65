#pragma once
// The explorer's drive box on Linux: the mounted volumes that are real devices,
// with "/" and the home folder's volume always among them.
#include <string>
#include <vector>

namespace pxv {

// Root paths (bytes) of the volumes, "/" first, then in the one name order,
// each once.
std::vector<std::string> MountedVolumes();

// The root of the volume that holds path (the longest volume root that is a
// prefix of it by whole path components).
std::string VolumeOf(const std::string& path, const std::vector<std::string>& volumes);

}  // namespace pxv
