#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/game_state.h"

// `ListaJugadores` with `JugadorLocal`: the ships of the game as the loop, the game states and the
// online messages use them. The ship engine implements the port.
namespace vantrix::shell {

// `TEstadoFinNivel`: how a ship's (or the game's) stage ended.
enum class TEstadoFinNivel : std::uint8_t { efnCompletado, efnFallado, efnAbortado, efnNada };

// "C", "F", "A" or "N", as the state message carries it.
char LetraFinNivel(TEstadoFinNivel estado);
// "efnCompletado", "efnFallado", "efnAbortado" or "efnNada", as a run's report prints it.
const char* NombreFinNivel(TEstadoFinNivel estado);

// The fields of a `TJugador` that the shell reads and writes; the ship is one of these records.
struct DatosNave {
  EstadoJuego Estado = EstadoJuego::ejPasarPreMenu;
  TEstadoFinNivel EstFinNivel = TEstadoFinNivel::efnNada;
  std::int32_t IDEquipo = 0;  // the peer that controls the ship; 0 offline
  std::int16_t Indice = 0;
  std::int16_t IndiceColor = 0;
  std::string Nombre;
  bool Local = true;
  double XScroll = 0;
  double YScroll = 0;
  double AceleracionFin = 0;
  double Aceleracion = 0;
  std::int64_t Puntos = 0;
  std::int64_t PuntosFase = 0;
  std::int16_t Vidas = 3;
  std::int32_t LagMuriendo = 0;
  std::int16_t VelocidadScroll = 6;  // 1/128 pixel per millisecond
  std::int16_t MenuSeleccionado = 0;
  bool HeAcabado = false;
  bool TengoLaFase = false;
};

class Players {
 public:
  virtual ~Players() = default;
  virtual DatosNave& JugadorLocal() = 0;
  // Every ship in the game, the local one included, in ranking order.
  virtual std::vector<DatosNave*> ListaJugadores() = 0;
  // The ship the camera follows (`JugadorVisto`): another player's, online; null when none.
  virtual const DatosNave* JugadorVisto() const = 0;
  // Sorts the list by stage score (`porFase`) or by total score, highest first.
  virtual void Ordenar(bool porFase) = 0;
  // The local ship back to the start of a stage; `perderArmas` drops the weapons, `nuevaPartida`
  // also the score and lives.
  virtual void ReiniciarJugador(bool perderArmas, bool nuevaPartida) = 0;
  virtual void MostrarJugador(bool visible) = 0;
  // The local ship's fly-off after a completed stage: forward by `dx` pixels.
  virtual void Adelantar(double dx) = 0;
  // The play screen: the sprites, then the HUD over them; `rellenar` fills it black first (not when the
  // stage's clouds cover it).
  virtual void PintarPantallaJuego(bool rellenar) = 0;
  // The lobby, over its sprites: the name of every other ship still playing, over that ship.
  virtual void PintarNombresRemotos() = 0;
};

}  // namespace vantrix::shell
