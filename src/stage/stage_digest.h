#pragma once

#include <filesystem>
#include <string>

namespace vantrix::stage {

// The stage's integrity digest: 32 lower-case hexadecimal digits from the stage files' own digests
// ("mapa.pmg", "eventos.pme", "Config.ini", "Enemigos.ini", "Graficos.ini"; a missing file counts as
// empty) and the byte totals of the regular files directly inside "Enemigos" and "Graficos".
// File and folder names are matched ignoring case. It identifies a copy of a stage; it proves nothing
// about who made it. Throws std::runtime_error when a file exists but cannot be read.
std::string CRCMapa(const std::filesystem::path& carpetaMapa);

}  // namespace vantrix::stage
