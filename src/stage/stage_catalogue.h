#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vantrix::platform {
class ImageList;
class Picture;
}  // namespace vantrix::platform

namespace vantrix::stage {

// One installed stage as the menus, records and update search see it.
struct TBRMInfoMapa {
  std::string Identificador;  // upper-cased; compare ignoring case
  std::string Carpeta;        // the real name in "Mapas" (folder, or archive without ".zip"), for paths
  bool DesdeZIP = false;      // the stage is an archive
  std::string Nombre;
  std::string Autor;
  std::int32_t Version = 1;
  std::string Observaciones;
  std::string CRC;  // the stored integrity digest
  bool Superado = false;
  std::int16_t Nivel = 1;
  double Fecha = 0;  // day number
};

using ListaMapas = std::vector<TBRMInfoMapa>;

// The size every preview is shown at.
inline constexpr int kAnchoPreview = 120;
inline constexpr int kAltoPreview = 96;

// Rebuilds the catalogue from the folders and ".zip" archives in `carpeta` (the "Mapas" folder): a
// folder wins over an archive of the same name; stages with a blank in their name, without
// "Config.ini", "Graficos.ini" or "Info.ini", or made for another game than `juego` are left out.
// Archives are read in place. Each entry gets a preview in `previews` named by its identifier, from
// the stage's "Preview" file or, when that is missing or not a picture, `previewDefecto` (may be null).
// The list is sorted by level, then by upper-cased name.
void CargarListaMapas(ListaMapas& lista, const std::filesystem::path& carpeta, std::string_view juego,
                      const platform::Picture* previewDefecto, platform::ImageList& previews);

// The entry of an identifier (case ignored); null when it is not installed.
const TBRMInfoMapa* BuscarMapa(const ListaMapas& lista, std::string_view identificador);

}  // namespace vantrix::stage
