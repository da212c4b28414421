/*
 * Makes power-up capsules only while a stage is played. Each tick a capsule animates, drifts into
 * the playfield and checks whether a ship has collected it. A collected capsule dies on every
 * machine, but Reward grants its kind (a life, a bar step or points) only to a local ship.
 */
#include "ship/capsule.h"

#include <algorithm>

#include "shell/shell_state.h"
#include "shell/sprite_kinds.h"
#include "ship/pickup.h"
#include "ship/player_ship.h"
#include "ship/ship_sprite.h"
#include "ship/ship_world.h"
#include "sound/sound.h"

namespace vantrix::ship {

namespace {

constexpr int kBarStepPoints = 200;
constexpr int kPointsPerKind = 100;

void Reward(TJugador& jugador, std::int16_t tipo) {
  ShipWorld& world = jugador.World();
  // An extra life brings no points.
  if (tipo == TCapsula::kExtraLife) {
    ++jugador.Vidas;
    world.sound.ReproducirSonido("Vida");
    return;
  }
  int puntos = kBarStepPoints;
  if (tipo == TCapsula::kBarStep) {
    jugador.CogerCapsula();  // which plays the capsule's sound
  } else {
    // The kind comes from a stage's settings: a negative one must not take points away.
    puntos = std::max<int>(0, tipo) * kPointsPerKind;
    world.sound.ReproducirSonido("CogerCapsula");
  }
  // The run total and the stage total rise together: 200 for a bar step, 500 for kind 5, nothing
  // for kind -3.
  jugador.Puntos += puntos;
  jugador.PuntosFase += puntos;
}

}  // namespace

TCapsula* TCapsula::Create(ShipWorld& world) {
  if (world.shell.EstadoJuego != shell::EstadoJuego::ejFase) return nullptr;
  return &world.engine.create<TCapsula>(world);
}

TCapsula::TCapsula(platform::SpriteEngine& engine, ShipWorld& world) : Sprite(engine), world_(world) {
  kind = shell::tsCapsula;
  SetImage(*this, world.images, "Capsula");
  setZ(13);
  animLooped = true;
  animSpeed = 1 / 163.84;
}

void TCapsula::move(double moveCount) {
  animate(moveCount);
  DriftIntoPlayfield(*this, world_, moveCount);
  TJugador* jugador = Collector(world_, *this);
  if (jugador == nullptr) return;
  kill();
  if (jugador->Local) Reward(*jugador, Tipo);
}

}  // namespace vantrix::ship
