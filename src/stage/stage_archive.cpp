/*
 * Opens a stage zip from a file or from memory and only hands it out once every entry checks out:
 * the platform reader's own validation runs first, then each entry name must split into plain
 * components under one top folder that matches the expected name, ignoring case. Both opening
 * paths end in Comprobar, which also builds the list of entries below the top folder. Buscar, Leer
 * and Extraer then work from that list and from the kept archive. The top folder's spelling, taken
 * from the first entry, is stored and used to rebuild full entry names when reading.
 */
#include "stage/stage_archive.h"

#include <algorithm>

#include "platform/paths.h"
#include "platform/text.h"

namespace vantrix::stage {
namespace fs = std::filesystem;
namespace {

// Splits an entry name into its components; false when one is not a plain name.
bool ComponentesSeguros(std::string_view nombre, std::vector<std::string_view>& componentes) {
  // A directory entry's single trailing slash is dropped, so "FASE/" yields the one component
  // "FASE".
  if (!nombre.empty() && nombre.back() == '/') nombre.remove_suffix(1);
  if (nombre.empty()) return false;
  std::size_t inicio = 0;
  // The `<=` lets the text after the last slash be taken: for "A/b.ini", "A" ends at 1, then
  // "b.ini" ends at 7 (find gives npos, clamped to the size), and inicio becomes 8, which ends the
  // loop.
  while (inicio <= nombre.size()) {
    const std::size_t fin = std::min(nombre.find('/', inicio), nombre.size());
    const std::string_view componente = nombre.substr(inicio, fin - inicio);
    if (!platform::isPlainName(componente)) return false;
    componentes.push_back(componente);
    inicio = fin + 1;
  }
  return true;
}

// With desde = 1 the top folder is left out: {"A", "gfx", "x.png"} gives "gfx/x.png".
std::string Unir(const std::vector<std::string_view>& componentes, std::size_t desde) {
  std::string ruta;
  for (std::size_t i = desde; i < componentes.size(); ++i) {
    if (!ruta.empty()) ruta += '/';
    ruta += componentes[i];
  }
  return ruta;
}

}  // namespace

ArchivoMapa::ArchivoMapa(std::unique_ptr<platform::ZipArchive> zip, std::string carpetaSuperior,
                         std::vector<Fichero> ficheros)
    : zip_(std::move(zip)), carpetaSuperior_(std::move(carpetaSuperior)), ficheros_(std::move(ficheros)) {}

std::unique_ptr<ArchivoMapa> ArchivoMapa::Abrir(const fs::path& archivo, std::string_view carpetaSuperior,
                                                std::string& error) {
  return Comprobar(platform::ZipArchive::open(archivo, error), carpetaSuperior, error);
}

std::unique_ptr<ArchivoMapa> ArchivoMapa::AbrirMemoria(std::string bytes, std::string_view carpetaSuperior,
                                                       std::string& error) {
  return Comprobar(platform::ZipArchive::openMemory(std::move(bytes), error), carpetaSuperior, error);
}

std::unique_ptr<ArchivoMapa> ArchivoMapa::Comprobar(std::unique_ptr<platform::ZipArchive> zip,
                                                    std::string_view carpetaSuperior, std::string& error) {
  if (!zip) return nullptr;
  // What unpacking would refuse is refused here already, so that the catalogue never offers it.
  if (!zip->validate(platform::ZipLimits{}, carpetaSuperior, error)) return nullptr;
  // The first entry only has to match carpetaSuperior ignoring case, and its spelling is kept.
  // Every later entry must match that spelling exactly. So with "FASE1" expected, a first entry
  // "Fase1/" is accepted and a later "FASE1/x" is refused.
  std::string superior;
  std::vector<Fichero> ficheros;
  for (const platform::ZipEntry& entrada : zip->entries()) {
    std::vector<std::string_view> componentes;
    // The top folder on its own is allowed only as a directory entry; a file named like the top
    // folder is refused.
    const bool valida = ComponentesSeguros(entrada.name, componentes) &&
                        platform::equalsIgnoreCase(componentes.front(), carpetaSuperior) &&
                        (superior.empty() || componentes.front() == superior) &&
                        (componentes.size() > 1 || entrada.directory);
    if (!valida) {
      error = "entrada fuera de la carpeta de la fase: " + entrada.name;
      return nullptr;
    }
    if (superior.empty()) superior = componentes.front();
    // The top folder's own directory entry is never listed, only what lies below it.
    if (componentes.size() > 1) ficheros.push_back({Unir(componentes, 1), entrada.directory});
  }
  // This is reached only when the archive has no entries at all.
  if (superior.empty()) {
    error = "el archivo está vacío";
    return nullptr;
  }
  return std::make_unique<ArchivoMapa>(std::move(zip), std::move(superior), std::move(ficheros));
}

// Backslashes become slashes so that names written with "\" in stage files still match. The scan
// is linear, and the first match in archive order wins.
const ArchivoMapa::Fichero* ArchivoMapa::Buscar(std::string_view ruta) const {
  std::string buscada(ruta);
  std::replace(buscada.begin(), buscada.end(), '\\', '/');
  const auto encontrado = std::find_if(ficheros_.begin(), ficheros_.end(), [&](const Fichero& fichero) {
    return platform::equalsIgnoreCase(fichero.ruta, buscada);
  });
  return encontrado == ficheros_.end() ? nullptr : &*encontrado;
}

std::optional<std::string> ArchivoMapa::Leer(std::string_view ruta, std::uint64_t maxBytes) const {
  const Fichero* fichero = Buscar(ruta);
  if (fichero == nullptr || fichero->carpeta) return std::nullopt;
  std::string error;
  // The full name is rebuilt with the archive's own spelling of the top folder. The read's error
  // text is dropped, so every failure comes back as nullopt.
  return zip_->read(carpetaSuperior_ + "/" + fichero->ruta, maxBytes, error);
}

bool ArchivoMapa::Extraer(const fs::path& destino, std::string& error) const {
  // Extraction uses the same default limits and top folder that Comprobar already validated
  // against.
  return zip_->extractTo(destino, platform::ZipLimits{}, carpetaSuperior_, error);
}

}  // namespace vantrix::stage
