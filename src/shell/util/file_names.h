#pragma once

#include <string>
#include <string_view>

namespace vantrix::shell {

// File-name helpers over texts that may use "/" or "\" as separators (names written on Windows
// reach us inside stage packages and update lists).

// The name of the folder that holds the file: "Mapas\Fase1\Info.ini" gives "Fase1".
std::string NombreCarpetaPadre(std::string_view ruta);
// The extension with its dot, upper-cased: "a/b.Zip" gives ".ZIP"; "" when there is none.
std::string ExtensionMayusculas(std::string_view ruta);
// The path without its extension, followed by `extension` (which carries its own dot).
std::string CambiarExtension(std::string_view ruta, std::string_view extension);

}  // namespace vantrix::shell
