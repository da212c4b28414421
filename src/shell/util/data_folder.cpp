/*
 * Chooses where the game writes its data: the program folder is probed with a real write, and the
 * fallback is a per-user folder named after it.
 */
#include "shell/util/data_folder.h"

#include <fstream>

#include "platform/paths.h"

namespace vantrix::shell {

namespace fs = std::filesystem;

bool PuedoEscribirEn(const fs::path& carpeta) {
  const fs::path probe = carpeta / "test.tmp";
  bool written = false;
  {
    std::ofstream out(probe, std::ios::binary | std::ios::trunc);
    out << "test\r\n";
    out.close();
    // Checking good() after close covers both the write and the flush that close performs.
    written = out.good();
  }
  std::error_code error;
  // remove returns false when no file exists, so a probe that never created its file reports the
  // folder as not writable.
  const bool removed = fs::remove(probe, error);  // also after a failed write
  return written && removed && !error;
}

std::string NombreCarpetaUsuario(std::string_view nombreCarpeta) {
  const std::size_t first = nombreCarpeta.find('_');
  const std::size_t last = nombreCarpeta.rfind('_');
  if (first == std::string_view::npos || first == last) return std::string(nombreCarpeta);
  // substr(last) keeps the last underscore itself: "A_b_c" gives "A_c".
  return std::string(nombreCarpeta.substr(0, first)) + std::string(nombreCarpeta.substr(last));
}

fs::path ElegirCarpetaDatos(const fs::path& carpetaPrograma, const SondaEscritura& puedoEscribir) {
  bool writable = false;
  try {
    writable = puedoEscribir(carpetaPrograma);
  } catch (const std::exception&) {
    // Any failure of the probe means the per-user folder.
  }
  if (writable) return carpetaPrograma;
  // A path ending in a separator has an empty filename, so its parent is used to get the folder's
  // name.
  const fs::path program = carpetaPrograma.has_filename() ? carpetaPrograma : carpetaPrograma.parent_path();
  return platform::userDataFolder("Vantrix Online") / NombreCarpetaUsuario(program.filename().string());
}

}  // namespace vantrix::shell
