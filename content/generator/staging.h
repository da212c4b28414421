#pragma once

#include <filesystem>
#include <vector>

#include "picture.h"

namespace vantrix::content {

// Writes the pictures as the package's folder form: one PNG per picture and an index.ini with one
// section per picture, in list order. The folder is emptied first so no stale picture is packed, and
// every file gets one fixed date, because the zip stores file dates and the package must come out
// byte for byte the same on every run.
void writeStaging(const std::vector<GeneratedPicture>& pictures, const std::filesystem::path& folder);

}  // namespace vantrix::content
