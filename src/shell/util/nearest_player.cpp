/*
 * Picks which ship to aim at by straight-line distance, among the ships that can still be
 * targeted.
 */
#include "shell/util/nearest_player.h"

#include <cmath>
#include <limits>

namespace vantrix::shell {

namespace {

bool PuedeSerObjetivo(const CandidatoJugador& jugador) {
  return jugador.Jugando && !jugador.HeAcabado && jugador.LagMuriendo == 0 && !jugador.Muerto;
}

}  // namespace

int JugadorCercano(std::span<const CandidatoJugador> jugadores, double x, double y) {
  if (jugadores.empty()) return -1;
  int nearest = jugadores.front().Indice;
  // Starting from infinity lets the first valid ship always replace the default.
  double best = std::numeric_limits<double>::infinity();
  for (const auto& jugador : jugadores) {
    if (!PuedeSerObjetivo(jugador)) continue;
    // hypot of the offsets: offsets 3 and 4 give a distance of 5.
    const double distance = std::hypot(jugador.X - x, jugador.Y - y);
    if (distance <= best) {  // "<=": the later ship wins a tie
      best = distance;
      nearest = jugador.Indice;
    }
  }
  return nearest;
}

}  // namespace vantrix::shell
