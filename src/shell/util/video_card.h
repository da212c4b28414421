#pragma once

#include <filesystem>
#include <string>

namespace vantrix::shell {

// The video adapters' names, each followed by CR LF: the first only, or all of them with `todas`.
// Read from the DRM devices under `carpetaDrm` (one "cardN/device/vendor" file per adapter, in card
// order); the vendor id gives the maker's name ("INTEL", "NVIDIA", "AMD"). Empty when none is found.
std::string NombreTarjetaVideo(bool todas = false,
                               const std::filesystem::path& carpetaDrm = "/sys/class/drm");

}  // namespace vantrix::shell
