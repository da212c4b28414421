/*
 * Decides where a run keeps its writable data and, for a per-user install, fills that data folder
 * from the program folder. ElegirCarpetas sets both paths, and InstalacionUsuario compares them.
 * CopiarContenidoUsuario copies each content folder through CopiarCarpetaCompleta, whose marker
 * file lets an interrupted copy resume on the next start. Once a complete Skins folder exists, it
 * adds only the missing skins one file at a time.
 */
#include "shell/folders.h"

#include <system_error>

#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "shell/log/log.h"
#include "shell/util/file_names.h"

namespace vantrix::shell {

namespace fs = std::filesystem;

namespace {

// Equivalence needs both paths to exist. When that check fails or errors, the paths are compared
// in normalized canonical form, so a data folder not yet created still compares by its spelled
// path.
bool MismaCarpeta(const fs::path& a, const fs::path& b) {
  std::error_code error;
  if (fs::equivalent(a, b, error)) return true;
  return fs::weakly_canonical(a, error).lexically_normal() ==
         fs::weakly_canonical(b, error).lexically_normal();
}

// A marker beside the folder says a copy is under way; it goes only once the copy is complete, so a
// copy cut short is finished on the next start instead of leaving a half folder forever.
fs::path MarcaCopia(const fs::path& carpetaDatos, const std::string& nombre) {
  // e.g. the name "Mapas" gives ".copiando-Mapas" in the data folder, beside the folder it guards.
  return carpetaDatos / (".copiando-" + nombre);
}

bool CopiarCarpetaCompleta(const Folders& carpetas, const std::string& nombre) {
  const fs::path destino = carpetas.CarpetaDatos / nombre;
  const fs::path marca = MarcaCopia(carpetas.CarpetaDatos, nombre);
  std::error_code error;
  // The copy is done when the destination exists with no marker. A destination that still has a
  // marker is an earlier copy that stopped, so it is copied again, skipping files already there.
  if (fs::exists(destino, error) && !fs::exists(marca, error)) return true;
  const fs::path origen = carpetas.CarpetaPrograma / nombre;
  if (!fs::is_directory(origen, error)) return true;  // nothing shipped
  // The marker is written before any file is copied, so a stop at any later point leaves it behind
  // for the next start.
  if (!platform::writeFileAtomically(marca, "")) {
    AnyadirLog("ERROR al copiar la carpeta " + nombre, true);
    return false;
  }
  if (!platform::copyFolderSkippingExisting(origen, destino)) {
    AnyadirLog("ERROR al copiar la carpeta " + nombre, true);
    return false;
  }
  // Removed only after the whole copy succeeds; either failure above leaves the marker, so the
  // next start tries again.
  fs::remove(marca, error);
  return true;
}

// Skins the player already has are never replaced; skins the program gained are added.
bool CopiarSkinsQueFaltan(const Folders& carpetas) {
  const fs::path origen = carpetas.CarpetaPrograma / "Skins";
  const fs::path destino = carpetas.CarpetaDatos / "Skins";
  std::error_code error;
  bool completo = true;
  for (fs::directory_iterator it(origen, error), fin; !error && it != fin; it.increment(error)) {
    const fs::path fichero = it->path();
    if (!it->is_regular_file(error) || ExtensionMayusculas(fichero.filename().string()) != ".INI") continue;
    // A skin that platform::resolveName finds in the destination is left alone, so the player's
    // file is never replaced.
    if (platform::resolveName(destino, fichero.filename().string())) continue;
    std::error_code copia;
    if (!fs::copy_file(fichero, destino / fichero.filename(), fs::copy_options::skip_existing, copia)) {
      AnyadirLog("ERROR al copiar el skin " + fichero.filename().string(), true);
      completo = false;
    }
  }
  return completo;
}

}  // namespace

bool Folders::InstalacionUsuario() const { return !MismaCarpeta(CarpetaPrograma, CarpetaDatos); }

std::string Folders::Titulo() const { return InstalacionUsuario() ? "Crack the Shell!" : "Vantrix Online"; }

Folders ElegirCarpetas(const fs::path& carpetaPrograma, const std::optional<fs::path>& carpetaDatosPedida,
                        const SondaEscritura& puedoEscribir) {
  Folders carpetas;
  carpetas.CarpetaPrograma = carpetaPrograma;
  // A folder named on the command line wins and is made absolute; otherwise ElegirCarpetaDatos
  // picks one with the write probe.
  carpetas.CarpetaDatos = carpetaDatosPedida ? fs::absolute(*carpetaDatosPedida)
                                             : ElegirCarpetaDatos(carpetaPrograma, puedoEscribir);
  return carpetas;
}

bool CopiarContenidoUsuario(const Folders& carpetas) {
  bool completo = true;
  for (const char* nombre : {"Lenguajes", "Mapas", "Naves"})
    completo &= CopiarCarpetaCompleta(carpetas, nombre);
  std::error_code error;
  // Skins that are present with no marker get only the missing *.ini files; otherwise the whole
  // folder is copied, or its interrupted copy is resumed.
  const bool skinsExisten = fs::exists(carpetas.CarpetaDatos / "Skins", error) &&
                            !fs::exists(MarcaCopia(carpetas.CarpetaDatos, "Skins"), error);
  completo &= skinsExisten ? CopiarSkinsQueFaltan(carpetas) : CopiarCarpetaCompleta(carpetas, "Skins");
  return completo;
}

}  // namespace vantrix::shell
