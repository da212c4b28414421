#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "shell/util/data_folder.h"

namespace vantrix::shell {

// The two folders of a run: read-only content next to the executable, writable data elsewhere when
// the program folder cannot be written (or when the command line names one).
struct Folders {
  std::filesystem::path CarpetaPrograma;
  std::filesystem::path CarpetaDatos;

  // A per-user install keeps its data apart from the program.
  bool InstalacionUsuario() const;
  // The window caption of the install kind.
  std::string Titulo() const;
};

Folders ElegirCarpetas(const std::filesystem::path& carpetaPrograma,
                        const std::optional<std::filesystem::path>& carpetaDatosPedida,
                        const SondaEscritura& puedoEscribir = PuedoEscribirEn);

// First run of a per-user install: "Lenguajes", "Mapas" and "Naves" are copied from the program
// folder when the data folder lacks them; "Skins" is copied whole, or only the skins (*.ini) the data
// folder lacks. Existing files are never overwritten, and a copy that was interrupted is completed on
// the next start. Failures are logged; start-up goes on. False when something could not be copied.
bool CopiarContenidoUsuario(const Folders& carpetas);

}  // namespace vantrix::shell
