#pragma once

namespace vantrix::platform {
class Sprite;
}

// What capsules and loose options share: they drift into the playfield and wait for a ship.
namespace vantrix::ship {

struct ShipWorld;
class TJugador;

// With a stage loaded, moves the sprite 0.1 px per ms toward the band from stage Y 25 to the stage's
// height minus its own height minus 25.
void DriftIntoPlayfield(platform::Sprite& sprite, const ShipWorld& world, double ms);

// The first ship of ListaJugadores, in ranking order, that takes the pick-up: one in play, shown and
// alive (not dead nor waiting in the lobby), touching it pixel-exactly.
TJugador* Collector(const ShipWorld& world, const platform::Sprite& recogible);

}  // namespace vantrix::ship
