#pragma once

#include <span>

namespace vantrix::shell {

// What JugadorCercano needs to know of one ship of ListaJugadores.
struct CandidatoJugador {
  int Indice = 0;
  double X = 0;
  double Y = 0;
  bool Jugando = false;  // its Estado is ejFase
  bool HeAcabado = false;
  int LagMuriendo = 0;
  bool Muerto = false;  // marked dead for the sprite engine
};

// The Indice of the nearest ship to (x, y) among those playing, unfinished, alive and not dead; on
// equal distances the later one in the list. With no such ship, the first ship's Indice (callers
// must not assume it is alive); with no ships, -1.
int JugadorCercano(std::span<const CandidatoJugador> jugadores, double x, double y);

}  // namespace vantrix::shell
