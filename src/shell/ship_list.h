#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vantrix::shell {

// The ship pictures a player may choose: every "*.bmp" of the folder whose width is a multiple of ten
// (ten frames side by side) and below 1025 pixels, with 16, 24 or 32 bits per pixel. Names are the file
// names without extension in lower case, sorted. Each rejected file gets one log line.
std::vector<std::string> LeerListaNaves(const std::filesystem::path& carpetaNaves);

}  // namespace vantrix::shell
