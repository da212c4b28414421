#pragma once

#include <cstdint>
#include <string>

namespace vantrix::stage {

// Kinds of event (`TipoEvento`): 0 creates enemies; the others act while the local camera is in the
// event's zone, with `IDEnemigo` as their parameter.
enum TipoEventoMapa : std::int16_t {
  teEnemigo = 0,
  teMusica = 1,           // play stage music number p
  teFondo = 2,            // fade background layer p in
  tePararConEnemigo = 3,  // stop the scroll while enemy p lives
  tePararSegundos = 4,    // stop the scroll for p seconds, once
  teFactorX = 5,          // move FactorScrollX towards p
  teFactorY = 6,          // move FactorScrollY towards p
  teEstrellas = 7,        // fade the star fields in
  teNuves = 8,            // fade the cloud layer in
  teFinNivel = 9,         // end of stage
};

// Enemy identifiers index the enemy table: 0..kMaxIDEnemigo.
inline constexpr std::int32_t kMaxIDEnemigo = 62499;

// One event of "eventos.pme".
struct TBRMEvento {
  std::int32_t PosXIniScroll = 0;
  std::int32_t PosYIniScroll = 0;
  std::int32_t PosXFinScroll = 0;
  std::int32_t PosYFinScroll = 480;
  bool DentroZona = false;
  std::int32_t PosCadScroll = 0;
  std::int32_t CantidadACrear = 1;
  std::int32_t NumRepeLlevamos = 0;
  bool Activado = false;
  std::int16_t TipoEvento = teEnemigo;
  std::int32_t XEnemigo = 0;
  std::int32_t XVEnemigo = 0;
  std::int32_t YEnemigo = 0;
  std::int32_t YVEnemigo = 0;
  std::int32_t ZEnemigo = 7;
  std::int16_t TipoEnemigo = 0;
  std::string ClaseEnemigo = "N";
  std::string SubTipoEnemigo = "A";
  std::int16_t VelocidadEnemigo = 0;
  std::int16_t ProbabilidadDisparo = 0;
  std::uint16_t DaCapsula = 0;
  bool FinNivel = false;
  std::int32_t IDEnemigo = 0;
  std::int32_t Grupo = 0;
  std::int16_t IndiceJugadorSigo = 0;
  std::string NombreBMP;
  std::int32_t Parametro0 = 0;
  std::int32_t Parametro1 = 0;
  std::int32_t Parametro2 = 0;
  std::int32_t LagFueraZona = 0;
  std::int32_t LAGCreacion = 0;
  std::int32_t Temporal1 = 0;
  std::int32_t Temporal2 = 0;
  bool EnemigoVivo = false;

  // The parameter of an event that is not an enemy event.
  std::int32_t Parametro() const { return IDEnemigo; }
  // True when the camera (or a ship's scroll position) lies in the event's zone; the map's extent
  // bounds the test so that zones reaching past the stage's end still hold a camera at the end.
  bool ContienePosicion(double x, double y, double anchoMapa, double altoMapa) const;
};

}  // namespace vantrix::stage
