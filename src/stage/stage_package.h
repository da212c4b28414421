#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vantrix::stage {

// Fixed names of a stage package and of the stages folder.
inline constexpr std::string_view kCarpetaMapas = "Mapas";
inline constexpr std::string_view kCarpetaUnzip = "_UNZIP";
inline constexpr std::string_view kInfoIni = "Info.ini";
inline constexpr std::string_view kConfigIni = "Config.ini";
inline constexpr std::string_view kGraficosIni = "Graficos.ini";
inline constexpr std::string_view kFondosIni = "Fondos.ini";
inline constexpr std::string_view kEnemigosIni = "Enemigos.ini";
inline constexpr std::string_view kMapaPmg = "mapa.pmg";
inline constexpr std::string_view kEventosPme = "eventos.pme";
inline constexpr std::string_view kCarpetaGraficos = "Graficos";
inline constexpr std::string_view kCarpetaFondos = "Fondos";
inline constexpr std::string_view kCarpetaEnemigos = "Enemigos";
inline constexpr std::string_view kCarpetaLasers = "Lasers";
inline constexpr std::string_view kCarpetaMusicas = "Musicas";

// The largest stage settings file or picture read into memory.
inline constexpr std::uintmax_t kMaxBytesFicheroMapa = 64u << 20;

// True for a file name ending in ".zip", any case.
bool EsArchivoMapa(const std::filesystem::path& fichero);

// The stage archive next to a stage folder: "<folder>.zip" in any case of the extension.
std::optional<std::filesystem::path> ArchivoDeCarpeta(const std::filesystem::path& carpetaMapa);

// A name read from a stage file, with its blanks removed (the editor's names never keep them).
std::string SinBlancos(std::string_view nombre);

// The regular file `nombre` (a plain name, case ignored; also tried without blanks) inside `carpeta`.
std::optional<std::filesystem::path> FicheroEnCarpeta(const std::filesystem::path& carpeta,
                                                      std::string_view nombre);
// The same for a file inside a sub-folder ("Graficos", "Fondos", ...) whose name is matched ignoring case.
std::optional<std::filesystem::path> FicheroEnSubcarpeta(const std::filesystem::path& carpeta,
                                                         std::string_view subcarpeta,
                                                         std::string_view nombre);
// A file's bytes, at most kMaxBytesFicheroMapa; throws std::runtime_error when it cannot be read.
std::string LeerFichero(const std::filesystem::path& fichero);

// A stage archive unpacked for play: `carpeta` is the folder of its own under "_UNZIP" that holds the
// unpacked stage folder `carpetaMapa` (the archive's top folder, named by the identifier).
struct MapaDescomprimido {
  std::filesystem::path carpeta;
  std::filesystem::path carpetaMapa;
  std::string identificador;
};

// Unpacks a stage archive into a fresh folder "<identifier>.<process>.<n>" of "_UNZIP" inside
// `carpetaMapas`, so that no other copy (another load, another process, the catalogue) is ever touched.
// Only entries under the archive's top folder named by the identifier are accepted; a refused archive
// leaves nothing behind and gives nothing.
std::optional<MapaDescomprimido> DescomprimirMapa(const std::filesystem::path& carpetaMapas,
                                                  const std::filesystem::path& archivo, std::string& error);

// Deletes `carpeta` with everything in it, but only when it lies strictly inside `carpetaUnzip` (the
// "_UNZIP" folder); links are removed, never followed. False when refused or not removed completely.
bool BorrarCarpeta(const std::filesystem::path& carpetaUnzip, const std::filesystem::path& carpeta);

}  // namespace vantrix::stage
