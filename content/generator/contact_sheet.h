#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "picture.h"

namespace vantrix::content {

// One PNG that shows every picture with its name, size and pattern grid, so anyone can see the
// content at a glance. Transparent pixels show as a checkerboard. `title` names what the sheet shows.
void writeContactSheet(const std::vector<GeneratedPicture>& pictures, TypeFaces& faces,
                       const std::filesystem::path& file, std::string_view title = "Graficos/graficos.dxg");

}  // namespace vantrix::content
