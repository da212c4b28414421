/*
 * Finds stage files by name, tolerating differences in case and blanks. It reads them with a size
 * cap and unpacks stage archives into private folders under "_UNZIP". Lookups go through
 * ResolverFichero, which tries the name as given, then without blanks, then scans the folder,
 * taking only regular files that are not links. DescomprimirMapa opens the archive with
 * ArchivoMapa, reserves a new folder through CarpetaPropia and extracts into it. When extraction
 * fails it removes that folder with BorrarCarpeta, which deletes only inside the unzip folder.
 */
#include "stage/stage_package.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "platform/paths.h"
#include "platform/text.h"
#include "stage/stage_archive.h"

namespace vantrix::stage {
namespace fs = std::filesystem;
namespace {

bool EsFicheroNormal(const fs::path& ruta) {
  std::error_code fallo;
  // symlink_status is used so that a link to a regular file is not taken as one.
  return fs::is_regular_file(fs::symlink_status(ruta, fallo));
}

// Names in stage files lose their blanks when read, while the files they name may keep them: a file
// whose name without blanks matches (case ignored) is the one meant.
std::optional<fs::path> FicheroSinBlancos(const fs::path& carpeta, std::string_view nombre) {
  const std::string buscado = SinBlancos(nombre);
  if (!platform::isPlainName(buscado)) return std::nullopt;
  std::error_code fallo;
  // increment(fallo) reports errors instead of throwing, and the loop stops at the first error.
  for (auto it = fs::directory_iterator(carpeta, fallo); !fallo && it != fs::directory_iterator();
       it.increment(fallo)) {
    const fs::path& ruta = it->path();
    // A stage file naming "MiNave.png" matches "Mi Nave.PNG" on disk. The first match in directory
    // order is returned.
    if (platform::equalsIgnoreCase(SinBlancos(ruta.filename().string()), buscado) && EsFicheroNormal(ruta)) {
      return ruta;
    }
  }
  return std::nullopt;
}

std::optional<fs::path> ResolverFichero(const fs::path& carpeta, std::string_view nombre) {
  // The name is tried as given first, then without blanks. The folder scan runs only when both
  // direct lookups fail.
  for (const std::string& probado : {std::string(nombre), SinBlancos(nombre)}) {
    if (!platform::isPlainName(probado)) continue;
    const auto ruta = platform::resolveName(carpeta, probado);
    if (ruta && EsFicheroNormal(*ruta)) return ruta;
  }
  return FicheroSinBlancos(carpeta, nombre);
}

// A folder name no other load, process or catalogue scan uses.
std::optional<fs::path> CarpetaPropia(const fs::path& carpetaUnzip, const std::string& identificador) {
  // The counter is shared by every call in the process, and the process id keeps processes apart.
  // Successive names look like "FASE1.4321.0", then "FASE1.4321.1".
  static std::atomic<unsigned> contador{0};
  std::error_code fallo;
  // An error here is not checked; the create_directory below reports it.
  fs::create_directories(carpetaUnzip, fallo);
  for (int intento = 0; intento < 1000; ++intento) {
    const fs::path candidata = carpetaUnzip / (identificador + "." + std::to_string(::getpid()) + "." +
                                               std::to_string(contador.fetch_add(1)));
    // create_directory returns false without an error when the name already exists, so the next
    // number is tried. Any real error ends the search.
    if (fs::create_directory(candidata, fallo)) return candidata;
    if (fallo) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

bool EsArchivoMapa(const fs::path& fichero) {
  return platform::equalsIgnoreCase(fichero.extension().string(), ".zip");
}

std::optional<fs::path> ArchivoDeCarpeta(const fs::path& carpetaMapa) {
  fs::path sinBarra = carpetaMapa;
  // "Mapas/FASE1/" has no file name, so its parent "Mapas/FASE1" is used instead.
  if (!sinBarra.has_filename()) sinBarra = sinBarra.parent_path();
  const auto archivo = ResolverFichero(sinBarra.parent_path(), sinBarra.filename().string() + ".zip");
  return archivo;
}

std::string SinBlancos(std::string_view nombre) {
  std::string resultado;
  std::copy_if(nombre.begin(), nombre.end(), std::back_inserter(resultado), [](char c) { return c != ' '; });
  return resultado;
}

std::optional<fs::path> FicheroEnCarpeta(const fs::path& carpeta, std::string_view nombre) {
  return ResolverFichero(carpeta, nombre);
}

std::optional<fs::path> FicheroEnSubcarpeta(const fs::path& carpeta, std::string_view subcarpeta,
                                            std::string_view nombre) {
  const auto dentro = platform::resolveName(carpeta, subcarpeta);
  if (!dentro) return std::nullopt;
  return ResolverFichero(*dentro, nombre);
}

std::string LeerFichero(const fs::path& fichero) {
  std::error_code fallo;
  const std::uintmax_t tamanyo = fs::file_size(fichero, fallo);
  // The size is checked before the buffer is allocated, so a file over the 64 MiB cap is never
  // read.
  if (fallo || tamanyo > kMaxBytesFicheroMapa) {
    throw std::runtime_error("no se puede leer " + fichero.filename().string());
  }
  std::ifstream entrada(fichero, std::ios::binary);
  std::string bytes(tamanyo, '\0');
  // A short or failed read throws instead of returning a partly filled buffer.
  if (!entrada.read(bytes.data(), static_cast<std::streamsize>(tamanyo))) {
    throw std::runtime_error("no se puede leer " + fichero.filename().string());
  }
  return bytes;
}

std::optional<MapaDescomprimido> DescomprimirMapa(const fs::path& carpetaMapas, const fs::path& archivo,
                                                  std::string& error) {
  MapaDescomprimido resultado;
  resultado.identificador = archivo.stem().string();
  // The archive's stem is both the identifier and the top folder every entry must lie under.
  if (!platform::isPlainName(resultado.identificador)) {
    error = "nombre de archivo no válido";
    return std::nullopt;
  }
  const auto zip = ArchivoMapa::Abrir(archivo, resultado.identificador, error);
  if (!zip) return std::nullopt;
  const fs::path carpetaUnzip = carpetaMapas / kCarpetaUnzip;
  const auto propia = CarpetaPropia(carpetaUnzip, resultado.identificador);
  if (!propia) {
    error = "no se pudo crear una carpeta en " + carpetaUnzip.string();
    return std::nullopt;
  }
  resultado.carpeta = *propia;
  // This uses the archive's own spelling of the top folder, which may differ in case from the
  // identifier.
  resultado.carpetaMapa = *propia / zip->CarpetaSuperior();
  if (!zip->Extraer(resultado.carpeta, error)) {
    // The partly filled folder is removed; whether the removal itself succeeds is not checked.
    BorrarCarpeta(carpetaUnzip, resultado.carpeta);
    return std::nullopt;
  }
  return resultado;
}

bool BorrarCarpeta(const fs::path& carpetaUnzip, const fs::path& carpeta) {
  // The unpacked folder was named from the unzip folder: with a relative data folder both are relative,
  // and a relative target would be joined onto the root once more.
  std::error_code fallo;
  // Both paths are made absolute so that the inside check compares like with like.
  const fs::path raiz = fs::absolute(carpetaUnzip, fallo);
  if (fallo) return false;
  const fs::path objetivo = fs::absolute(carpeta, fallo);
  if (fallo) return false;
  return platform::deleteFolderInside(raiz, objetivo);
}

}  // namespace vantrix::stage
