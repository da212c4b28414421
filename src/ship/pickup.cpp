/*
 * Per-tick helpers for pick-ups: one nudges a sprite back into the playfield band, the other finds
 * the first ship touching it.
 */
#include "ship/pickup.h"

#include "platform/sprite.h"
#include "ship/player_list.h"
#include "ship/player_ship.h"
#include "ship/ship_world.h"
#include "stage/stage.h"

namespace vantrix::ship {

namespace {

constexpr double kDrift = 0.1;
constexpr double kPlayfieldMargin = 25;

}  // namespace

void DriftIntoPlayfield(platform::Sprite& sprite, const ShipWorld& world, double ms) {
  if (!world.StageLoaded()) return;
  // Only one side is corrected per tick; at y 10 with ms 16 it moves to 11.6.
  if (sprite.y < kPlayfieldMargin) {
    sprite.y += kDrift * ms;
  } else if (sprite.y > world.stage.mapa->AltoMapa - sprite.height - kPlayfieldMargin) {
    sprite.y -= kDrift * ms;
  }
}

TJugador* Collector(const ShipWorld& world, const platform::Sprite& recogible) {
  for (TJugador* jugador : world.players.Ships()) {
    // LagMuriendo below 1 and Estado ejFase exclude dying ships and ships not in stage play.
    const bool enJuego = jugador->visible && !jugador->dead() && jugador->LagMuriendo < 1 &&
                         jugador->Estado == shell::EstadoJuego::ejFase;
    double x = 0;
    double y = 0;
    // Returns on the first match in Ships order, so when two ships touch at once the earlier one
    // wins.
    if (enJuego && stage::ColisionSprites(*jugador, {}, recogible, {}, x, y)) return jugador;
  }
  return nullptr;
}

}  // namespace vantrix::ship
