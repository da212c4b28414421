/*
 * Builds a stage's integrity digest. The MD5 digests of five fixed files are joined in a fixed
 * order. The MD5 of the two folders' byte totals, written as text, is appended, and the whole
 * string is hashed once more.
 */
#include "stage/stage_digest.h"

#include <cstdio>
#include <string_view>
#include <system_error>

#include "platform/paths.h"
#include "shell/util/md5.h"
#include "stage/stage_package.h"

namespace vantrix::stage {
namespace fs = std::filesystem;
namespace {

std::string DigestoFichero(const fs::path& carpeta, std::string_view nombre) {
  const auto fichero = FicheroEnCarpeta(carpeta, nombre);
  // A missing file contributes the empty-file digest, so a missing file and an empty one count the
  // same.
  return fichero ? shell::MD5Fichero(*fichero) : std::string(shell::kMD5Vacio);
}

// Sub-folders and links count as nothing: their own sizes differ between file systems.
unsigned long long BytesDeFicheros(const fs::path& carpeta, std::string_view subcarpeta) {
  const auto ruta = platform::resolveName(carpeta, subcarpeta);
  std::error_code fallo;
  // symlink_status makes a link to a folder count as 0.
  if (!ruta || !fs::is_directory(fs::symlink_status(*ruta, fallo))) return 0;
  unsigned long long total = 0;
  for (const fs::directory_entry& entrada : fs::directory_iterator(*ruta, fallo)) {
    if (entrada.is_regular_file(fallo) && !entrada.is_symlink(fallo)) total += entrada.file_size(fallo);
  }
  return total;
}

}  // namespace

std::string CRCMapa(const fs::path& carpetaMapa) {
  std::string texto;
  for (std::string_view nombre : {kMapaPmg, kEventosPme, kConfigIni, kEnemigosIni, kGraficosIni}) {
    texto += DigestoFichero(carpetaMapa, nombre);
  }
  char tamanyos[48];
  // "%06llu" pads but never cuts: 1234 gives "001234" and 12345678 stays "12345678". The 48-byte
  // buffer holds two 20-digit values.
  std::snprintf(tamanyos, sizeof tamanyos, "%06llu%06llu", BytesDeFicheros(carpetaMapa, kCarpetaEnemigos),
                BytesDeFicheros(carpetaMapa, kCarpetaGraficos));
  texto += shell::MD5Texto(tamanyos);
  return shell::MD5Texto(texto);
}

}  // namespace vantrix::stage
