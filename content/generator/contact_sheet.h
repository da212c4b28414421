#pragma once

#include <filesystem>
#include <vector>

#include "picture.h"

namespace vantrix::content {

// One PNG that shows every picture with its name, size and pattern grid, so anyone can see the
// content at a glance. Transparent pixels show as a checkerboard.
void writeContactSheet(const std::vector<GeneratedPicture>& pictures, TypeFaces& faces,
                       const std::filesystem::path& file);

}  // namespace vantrix::content
