#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vantrix::stage {

// Kinds of map object (`Tipo`) and what they do.
enum TipoObjetoMapa : std::int16_t {
  toColision = 0,            // solid scenery
  toFondo = 1,               // decoration
  toBarrera = 2,             // destructible barrier
  toBarreraRegenerable = 3,  // grows back 4000 ms after it was shot
  toEscalera = 4,            // kept, not acted on
  toPlataforma = 5,          // kept, not acted on
  toMuerte = 6,              // kept, not acted on
};
inline constexpr int kTiposObjetoMapa = 7;
inline constexpr int kPlanos = 6;  // parallax planes 0..5

// A hostile file must not exhaust memory: barriers become one object per copy, so their copies are
// capped harder than the copies of an object drawn as one grid.
inline constexpr int kMaxCopiasPorLado = 65536;
inline constexpr int kMaxCopiasBarreraPorLado = 4096;
inline constexpr int kMaxObjetosMapa = 200000;

// One map object line of "mapa.pmg".
struct LineaObjetoMapa {
  int X = 0;
  int Y = 0;
  int Columnas = 1;
  int Lineas = 1;
  int Z = 0;
  std::string Grafico;  // blanks removed
  int Tipo = toColision;
  int VelocidadAnim = 0;  // frames per ms x 8192
  int Plano = 0;
  int Alpha = 255;
  int TipoDraw = 0;  // 0 plain (alpha below 255 blends), 1 additive, 2 subtractive
  int PauseAnim = 0;

  bool EsBarrera() const { return Tipo == toBarrera || Tipo == toBarreraRegenerable; }
};

// Parses one object line. Throws std::runtime_error for a field that is no integer, a missing required
// field, a kind outside 0..6, a plane outside 0..5, or copies below 1 or above the caps.
LineaObjetoMapa LeerLineaObjetoMapa(std::string_view linea);

// The first line of "mapa.pmg": the editor version that wrote it ("17", "17.5" or "17,5").
// Throws std::runtime_error when it is no number.
double LeerVersionMapa(std::string_view linea);

}  // namespace vantrix::stage
