#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "language/texts.h"

namespace vantrix::language {

// The installed languages (one "<name>.lng" file each in the "Lenguajes" folder of the data folder),
// the current one and its texts.
class Languages {
 public:
  // `carpetaDatos` is the data folder; the files live in its "Lenguajes" folder.
  explicit Languages(const std::filesystem::path& carpetaDatos);

  // Lists the "*.lng" files (names without extension, lower case, sorted ignoring case, so that the
  // fallback at index 0 does not depend on the file system). With no file at all, "Espanol" is listed
  // and written out with the built-in texts. Then selects `idioma` (compared ignoring case; index 0
  // when it is not installed) and loads its texts. Call it again after languages were installed.
  void LeerLenguajes(std::string_view idioma);

  // Loads the texts of a language; a missing file gives the built-in texts. A file that is not valid
  // UTF-8 is read as Windows-1252 and the fact logged. Returns false when the file could not be read.
  bool CargarTextosLenguaje(std::string_view nombre);
  // Writes the current texts, encoded, into the language's file; keys and sections the program does
  // not know stay in the file. Returns false (and logs) when the file could not be read or written.
  bool GrabarTextosLenguaje(std::string_view nombre);

  // Switches language: the current one is written back first (so its file gains any missing keys),
  // then the new one is loaded. An index outside the list changes nothing and returns false.
  bool CambiarLenguaje(std::size_t indice);

  const std::vector<std::string>& ListaLenguajes() const { return lista_; }
  std::size_t IndiceActual() const { return indice_; }
  // The name the configuration stores as "Idioma"; empty before the first LeerLenguajes.
  std::string NombreActual() const;
  // The flag's country code of a listed language: "Bandera" of section "Idioma", lower case, "xx" when
  // the file gives none. Whether a flag picture exists for it is the caller's check.
  std::string Bandera(std::size_t indice) const;

  const Texts& Textos() const { return textos_; }

 private:
  std::filesystem::path carpeta_;
  std::vector<std::string> lista_;
  std::size_t indice_ = 0;
  Texts textos_;
};

}  // namespace vantrix::language
