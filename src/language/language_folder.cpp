/*
 * Finds language files by walking the folder's regular entries whose extension matches ".lng"
 * ignoring case. Both functions share one walk that stops quietly on a directory error, so a
 * missing folder reads as empty. Listing lowers and deduplicates the names; lookup refuses names
 * that could leave the folder and prefers an existing file over a path built from the name.
 */
#include "language/language_folder.h"

#include <algorithm>
#include <system_error>

#include "platform/text.h"

namespace vantrix::language {
namespace {

namespace fs = std::filesystem;

bool EsFicheroLenguaje(const fs::directory_entry& entrada) {
  std::error_code error;
  return entrada.is_regular_file(error) &&
         platform::equalsIgnoreCase(entrada.path().extension().string(), kExtensionLenguaje);
}

// Calls `visitar` with each language file of the folder; a missing folder has none.
template <typename Visitante>
void RecorrerFicheros(const fs::path& carpeta, Visitante visitar) {
  std::error_code error;
  // The first iteration error ends the walk instead of throwing, so a folder that fails partway
  // yields the entries already seen.
  for (fs::directory_iterator it(carpeta, error), fin; !error && it != fin; it.increment(error)) {
    if (EsFicheroLenguaje(*it)) visitar(it->path());
  }
}

bool NombreSeguro(std::string_view nombre) {
  return !nombre.empty() && nombre != "." && nombre != ".." &&
         nombre.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

}  // namespace

std::vector<std::string> NombresLenguajes(const fs::path& carpeta) {
  std::vector<std::string> nombres;
  RecorrerFicheros(carpeta, [&](const fs::path& fichero) {
    nombres.push_back(platform::toLower(fichero.stem().string()));
  });
  // Names are lowered before sorting, so "English.LNG" and "english.lng" become the same string
  // and sit side by side, and `unique` keeps one of them.
  std::sort(nombres.begin(), nombres.end(), [](const std::string& a, const std::string& b) {
    const int orden = platform::compareIgnoreCase(a, b);
    return orden != 0 ? orden < 0 : a < b;
  });
  nombres.erase(std::unique(nombres.begin(), nombres.end()), nombres.end());
  return nombres;
}

std::optional<fs::path> FicheroLenguaje(const fs::path& carpeta, std::string_view nombre) {
  if (!NombreSeguro(nombre)) return std::nullopt;
  std::optional<fs::path> existente;
  RecorrerFicheros(carpeta, [&](const fs::path& fichero) {
    // Of two files that differ only in case, always the same one.
    if (platform::equalsIgnoreCase(fichero.stem().string(), nombre) && (!existente || fichero < *existente)) {
      existente = fichero;
    }
  });
  return existente ? existente : carpeta / (std::string(nombre) + std::string(kExtensionLenguaje));
}

}  // namespace vantrix::language
