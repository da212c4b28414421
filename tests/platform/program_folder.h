#pragma once

#include <cstdlib>
#include <filesystem>

namespace vantrix::testing {

// The program folder the build lays out (fonts, graficos.dxg). ctest passes it in
// VANTRIX_PROGRAM_DIR; a test program started by hand finds it next to its own folder.
inline std::filesystem::path programFolder() {
  if (const char* dir = std::getenv("VANTRIX_PROGRAM_DIR")) return dir;
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin";
}

}  // namespace vantrix::testing
