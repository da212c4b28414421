/*
 * Spawns a loose option only during stage play. Each tick it animates, drifts back into the
 * playfield and vanishes when a ship touches it.
 */
#include "ship/loose_option.h"

#include "shell/shell_state.h"
#include "shell/sprite_kinds.h"
#include "ship/pickup.h"
#include "ship/player_ship.h"
#include "ship/ship_sprite.h"
#include "ship/ship_world.h"
#include "sound/sound.h"

namespace vantrix::ship {

TOptionSuelto* TOptionSuelto::Create(ShipWorld& world, double x, double y) {
  // Outside stage play nothing is created and the caller gets null.
  if (world.shell.EstadoJuego != shell::EstadoJuego::ejFase) return nullptr;
  auto& suelto = world.engine.create<TOptionSuelto>(world);
  suelto.x = x;
  suelto.y = y;
  return &suelto;
}

TOptionSuelto::TOptionSuelto(platform::SpriteEngine& engine, ShipWorld& world) : Sprite(engine), world_(world) {
  kind = shell::tsOptionSuelta;
  SetImage(*this, world.images, "OptionSuelto");
  setZ(13);
  animLooped = true;
  animSpeed = 1 / 163.84;
  drawMode = LightMode(world);
}

void TOptionSuelto::move(double moveCount) {
  animate(moveCount);
  DriftIntoPlayfield(*this, world_, moveCount);
  TJugador* jugador = Collector(world_, *this);
  if (jugador == nullptr) return;
  // Killed on any touch, even when the toucher gains nothing: a remote ship, or one already at
  // MaxOptionsTotal, still takes it away.
  kill();
  if (!jugador->Local || jugador->NumOption >= world_.settings.MaxOptionsTotal) return;
  jugador->AddOption();
  ++jugador->NumOption;
  world_.sound.ReproducirSonido("CogerArma");
}

}  // namespace vantrix::ship
