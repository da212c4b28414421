#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The HUD (`PintarMarcador`) and what the play screen draws over the sprites (`PintarPantalla`):
// power-up bar, weapon name, time, lives, stage name and level, speed bar, scores, the ships'
// positions along the stage, the big state pictures, the frame counters, the online player rows and
// the 4:3 guide line. It draws from plain values, so that it can be checked without a ship or a
// renderer.
namespace vantrix::program {

class HudCanvas;

// A ship as the position strip and the player rows show it.
struct NaveMarcador {
  std::string Nombre;
  int IndiceColor = 1;
  double X = 0;  // stage position
  double Y = 0;
  std::int64_t PuntosFase = 0;
  bool Local = false;
  bool TengoLaFase = true;
  bool Jugando = false;  // in ejFase
  bool Vivo = false;     // alive and visible
};

// What one HUD frame shows, read from the local ship and the loaded stage.
struct DatosMarcador {
  int desplazamiento = 0;  // where the 4:3 screen starts on a wide canvas
  bool Transparencias = true;
  std::array<int, 9> patronesCeldas{};  // cells 1..9: 1 selected, + 2 at the top
  std::string NomArma;
  int TiempoRestante = 0;
  int Vidas = 0;
  std::string NombreFase;
  int NivelFase = 0;
  std::string textoNivel = "NIVEL";  // m98
  bool velocidadBloqueada = false;   // a scroll event sets the speed (FactorScrollX is not 1)
  int VelocidadScroll = 0;
  std::int64_t PuntosFase = 0;  // the running maxima of the local ship's scores
  std::int64_t Puntos = 0;
  int AnchoMapa = 0;
  std::vector<NaveMarcador> naves;  // ListaJugadores, in ranking order
};

// What the play screen adds after the HUD.
struct DatosPantalla {
  int anchoSuperficie = 640;
  int altoSuperficie = 480;
  bool entrando = false;  // the local ship is entering: "Start"
  bool gameOver = false;  // dead over 2000 ms without lives, in ejFase
  bool timeOver = false;  // ... with the time spent
  std::optional<int> fps;  // VerFrames: the measured frame rate
  int sprites = 0;
  bool conectado = false;  // online: the player rows and the names over ships
  double mundoX = 0;       // the world offset, for names over remote ships
  double mundoY = 0;
  bool Corte43 = false;
};

// The fonts' pictures (the colour of a text is the picture of its glyphs).
inline constexpr std::string_view kFuentePequeAzul = "FontsPequesAzul";
inline constexpr std::string_view kFuentePequeVerde = "FontsPequesVerde";
inline constexpr std::string_view kFuentePequeRoja = "FontsPequesRojo";
inline constexpr std::string_view kFuentePequeAmarilla = "FontsPequesAmarillo";
inline constexpr std::string_view kFuenteGrandeAzul = "FontsGrandesAzul";
inline constexpr std::string_view kFuenteGrandeAmarilla = "FontsGrandesAmarillo";
inline constexpr std::string_view kFuenteGrandeRoja = "FontsGrandesRojo";

// The big font's picture for the time left: yellow from 10 to 19 seconds, red below 10.
std::string_view FuenteTiempo(int tiempoRestante);
// The x of a ship's marker on the position strip (before the screen shift).
int XPosicion(double x, int anchoMapa);

void PintarMarcador(HudCanvas& lienzo, const DatosMarcador& datos);
// Everything the play screen draws after the sprites: the HUD, then the rest.
void PintarSobreSprites(HudCanvas& lienzo, const DatosMarcador& marcador, const DatosPantalla& pantalla);
// The lobby, online: the name of every other ship still playing, over it in the small green font.
void PintarNombresLobby(HudCanvas& lienzo, const std::vector<NaveMarcador>& naves, double mundoX, double mundoY);

}  // namespace vantrix::program
