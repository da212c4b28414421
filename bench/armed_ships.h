#pragma once

// Ships with every weapon for the battle benchmarks: each takes its options, missiles, an up or
// diagonal laser and a main weapon of its own, and the remote copies fire as their messages say.
#include <cstdint>
#include <string>

#include "ship/player_list.h"
#include "ship/player_ship.h"
#include "ship/ship_world.h"

namespace vantrix::bench {

// The cells of the bar, as the take button raises them.
enum Celda { Speed = 1, Missile, Normal, UpLaser, Diagonal, Ripple, Laser, Option, Shield };

inline void Tomar(ship::TJugador& nave, int celda, int veces) {
  for (int i = 0; i < veces; ++i) {
    nave.PosArma = static_cast<std::int16_t>(celda);
    nave.TomarArma();
  }
}

// Every weapon in the air: ship n has `options` options, missiles, an up or diagonal laser, and its
// own main weapon.
inline void Armar(ship::TJugador& nave, int n, int options) {
  Tomar(nave, Option, options);
  Tomar(nave, Missile, 1 + n % 4);
  Tomar(nave, n % 2 == 0 ? UpLaser : Diagonal, 2);
  switch (n % 5) {
    case 0:
      Tomar(nave, Normal, 3);  // the 8-way beam
      break;
    case 1:
      Tomar(nave, Ripple, 2);
      break;
    default:
      Tomar(nave, Laser, n % 5 - 1);  // laser, meteo, screw
      break;
  }
}

// Ship n (the local one for 0) in play at (x, y) with every weapon.
inline ship::TJugador& NaveArmada(ship::ShipWorld& world, int n, double x, double y, int options) {
  ship::TJugador& nave = ship::TJugador::Create(world, n, n == 0, "piloto" + std::to_string(n));
  nave.ActualizarValoresJugador(true);
  nave.Estado = shell::EstadoJuego::ejFase;
  nave.MostrarJugador(true);
  nave.LagMuriendo = 0;
  nave.x = x;
  nave.y = y;
  Armar(nave, n, options);
  return nave;
}

// The remote copies fire when their messages say so, and hold their place.
inline void DispararRemotas(ship::PlayerList& jugadores) {
  for (ship::TJugador* nave : jugadores.Ships()) {
    if (nave->Local) continue;
    nave->TengoQueDisparar = true;
    nave->MeHeMovido = true;
    nave->LagTrama = 0;
    nave->IncY = 0;
  }
}

}  // namespace vantrix::bench
