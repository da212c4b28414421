/*
 * Loads a skin in three steps: it reads the ini file, parses it with LeerSkin, then loads the
 * pictures it names into the image list and its music into the sound engine. The parsed TSkin is
 * then brought in line with what actually loaded. An own picture that fails loses its bmp. The
 * cockpit, display, LED and lives pictures take their frame counts from the image list. A title
 * music keeps its id only when it loaded. A file that is not found is passed over silently; one
 * that exists but fails is logged and reported through errorDeImagen.
 */
#include "shell/skin_load.h"

#include <exception>
#include <optional>

#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/picture_loader.h"
#include "shell/log/log.h"
#include "shell/skin_parse.h"

namespace vantrix::shell {
namespace {

namespace fs = std::filesystem;

// How a picture file is cut into frames, and whether its colour key is used.
struct Rejilla {
  int columnas = 1;
  int filas = 1;
  bool transparente = true;
};

Rejilla RejillaDe(const TSkinGrafico& grafico) {
  return {grafico.frames_h, grafico.frames_v, grafico.transparent};
}

constexpr Rejilla kUnCuadro{1, 1, true};
constexpr Rejilla kLed{3, 1, true};  // off, idle, playing: side by side

// SinFichero covers an empty name and a file that is not found, neither of them logged; Fallida is
// a file that exists but failed to load, already logged and reported.
enum class Carga { Cargada, SinFichero, Fallida };

platform::IniFile LeerFicheroSkin(std::string_view nombreSkin, const fs::path& carpetaDatos) {
  platform::IniFile fichero;
  // A name that is not a plain file name yields an empty file, so every key takes its default; an
  // empty name is not logged.
  if (!platform::isPlainName(nombreSkin)) {
    if (!nombreSkin.empty()) AnyadirLog("[SKIN] nombre de skin rechazado: " + std::string(nombreSkin));
    return fichero;
  }
  const auto ruta = platform::resolveName(carpetaDatos / "Skins", std::string(nombreSkin) + ".ini");
  if (ruta && !fichero.load(*ruta)) {
    AnyadirLog("ERROR al leer el fichero de skin " + std::string(nombreSkin), true);
  }
  return fichero;
}

// Makes the picture file `bmp` the image `imagen` (added when missing, replaced in place otherwise),
// its frames cut by `rejilla` and its colour key the bottom-left pixel of the first frame.
void PonerImagen(const DestinoSkin& destino, std::string_view imagen, const fs::path& ruta, Rejilla rejilla) {
  platform::PictureLoad leida = platform::loadPictureFile(ruta);
  if (!leida) throw std::runtime_error(leida.error);
  // Integer division, with the remainder dropped: a 300×40 picture with three columns gives 100×40
  // frames.
  const int anchoCuadro = leida.pixels->w / rejilla.columnas;
  const int altoCuadro = leida.pixels->h / rejilla.filas;
  // More columns than pixels gives a zero-width frame; the throw is caught by CargarImagen and
  // counted as a failed load.
  if (anchoCuadro < 1 || altoCuadro < 1) throw std::runtime_error("frames smaller than a pixel");
  platform::Picture& picture =
      destino.imagenes.add(imagen, std::move(leida.pixels), {anchoCuadro, altoCuadro});
  picture.setTransparent(rejilla.transparente);
  picture.takeTransparentColorFromBottomLeftOfFirstPattern();
}

Carga CargarImagen(const DestinoSkin& destino, std::string_view imagen, const std::string& bmp,
                   Rejilla rejilla) {
  if (bmp.empty()) return Carga::SinFichero;
  const auto ruta = platform::resolveName(destino.CarpetaPrograma / "Graficos", bmp);
  if (!ruta || !fs::is_regular_file(*ruta)) return Carga::SinFichero;
  try {
    PonerImagen(destino, imagen, *ruta, rejilla);
    return Carga::Cargada;
  } catch (const std::exception& e) {
    LogError(e, "ERROR al cargar la imagen de skin " + bmp);
    if (destino.errorDeImagen) destino.errorDeImagen(bmp);
    return Carga::Fallida;
  }
}

// A title or lobby picture of its own: dropped (empty bmp) unless its file loads.
void CargarGraficoPropio(const DestinoSkin& destino, const std::string& imagen, TSkinGrafico& grafico) {
  // Clearing bmp leaves the skin with no file for this picture whenever it was unnamed, missing or
  // failed. On success the frame count is the grid's product, so 3 by 6 gives 18.
  if (CargarImagen(destino, imagen, grafico.bmp, RejillaDe(grafico)) != Carga::Cargada) {
    grafico.bmp.clear();
    return;
  }
  grafico.AnimCount = static_cast<std::int16_t>(grafico.frames_h * grafico.frames_v);
}

// A picture that replaces one of graficos.dxg: the old one stays when the file is missing or bad.
void ReemplazarImagen(const DestinoSkin& destino, std::string_view imagen, const std::string& bmp,
                      Rejilla rejilla, TSkinGrafico* grafico = nullptr) {
  // The result is ignored: after any failure the image list still holds the graficos.dxg picture,
  // so the frame count read back is that picture's.
  CargarImagen(destino, imagen, bmp, rejilla);
  if (grafico) grafico->AnimCount = static_cast<std::int16_t>(destino.imagenes.patternCount(imagen));
}

void CargarImagenes(TSkin& skin, const DestinoSkin& destino) {
  for (std::size_t i = 0; i < skin.menu_picture.size(); ++i) {
    CargarGraficoPropio(destino, NombreImagenTitulo(static_cast<int>(i)), skin.menu_picture[i]);
  }
  ReemplazarImagen(destino, "Cockpit", skin.chat_cockpit.bmp, RejillaDe(skin.chat_cockpit),
                   &skin.chat_cockpit);
  ReemplazarImagen(destino, "DisplayChat", skin.chat_display.bmp, RejillaDe(skin.chat_display),
                   &skin.chat_display);
  for (int i = 0; i < kJugadoresSkin; ++i) {
    // Image names are numbered from 1 while the array is indexed from 0; each LED is cut by kLed,
    // whatever grid the skin gives.
    ReemplazarImagen(destino, "LedJugador" + std::to_string(i + 1), skin.chat_ply_led[i].bmp, kLed,
                     &skin.chat_ply_led[i]);
  }
  ReemplazarImagen(destino, "MenuChat", skin.chat_chat_bmp, kUnCuadro);
  ReemplazarImagen(destino, "MenuJugar", skin.chat_play_bmp, kUnCuadro);
  ReemplazarImagen(destino, "MenuSalir", skin.chat_exit_bmp, kUnCuadro);
  ReemplazarImagen(destino, "MenuFase", skin.chat_stage_bmp, kUnCuadro);
  ReemplazarImagen(destino, "Vida", skin.chat_lives.bmp, kUnCuadro, &skin.chat_lives);
  for (std::size_t i = 0; i < skin.chat_picture.size(); ++i) {
    CargarGraficoPropio(destino, NombreImagenLobby(static_cast<int>(i)), skin.chat_picture[i]);
  }
}

// The sound engine's name for a music file when it exists and loads; empty otherwise.
std::string CargarMusica(const DestinoSkin& destino, const std::string& fichero, const std::string& id) {
  if (fichero.empty()) return {};
  const auto ruta = platform::resolveName(destino.CarpetaPrograma / "Musica", fichero);
  if (!ruta || !fs::is_regular_file(*ruta)) return {};
  // An id is returned only when the engine accepted the file, so an empty Id marks a title music
  // that did not load.
  return destino.musica.CargarMusica(id, *ruta) ? id : std::string();
}

void CargarMusicas(TSkin& skin, const DestinoSkin& destino) {
  for (std::size_t i = 0; i < skin.menu_music.size(); ++i) {
    TSkinMusica& musica = skin.menu_music[i];
    musica.Id = CargarMusica(destino, musica.fichero, NombreMusicaTitulo(static_cast<int>(i)));
  }
  // The lobby music is registered under the fixed id "Chat", and the returned name is not kept in
  // the skin.
  CargarMusica(destino, skin.chat_music, "Chat");
}

}  // namespace

TSkin CargarSkin(std::string_view nombreSkin, const DestinoSkin& destino) {
  // Parsing comes first: the loaders read the file names and grids it fills and write back into
  // the same skin.
  TSkin skin = LeerSkin(LeerFicheroSkin(nombreSkin, destino.CarpetaDatos));
  CargarImagenes(skin, destino);
  CargarMusicas(skin, destino);
  return skin;
}

}  // namespace vantrix::shell
