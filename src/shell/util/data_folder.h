#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace vantrix::shell {

// Whether files can be written in a folder. Injected in tests: CI runs as root, where every folder
// is writable.
using SondaEscritura = std::function<bool(const std::filesystem::path& carpeta)>;

// Creates "test.tmp" in the folder, writes "test", closes it; the file is removed in every case.
bool PuedoEscribirEn(const std::filesystem::path& carpeta);

// The name of the per-user folder for a program folder's name: a name with more than one
// underscore keeps what comes before the first and from the last on ("Game_2.1.0.0_x64__abc" gives
// "Game_abc"); other names stay whole.
std::string NombreCarpetaUsuario(std::string_view nombreCarpeta);

// The data folder: the program folder when it is writable, else
// <$XDG_DATA_HOME or ~/.local/share>/Vantrix Online/<NombreCarpetaUsuario(program folder's name)>. Never
// fails.
std::filesystem::path ElegirCarpetaDatos(const std::filesystem::path& carpetaPrograma,
                                         const SondaEscritura& puedoEscribir = PuedoEscribirEn);

}  // namespace vantrix::shell
