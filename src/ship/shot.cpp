/*
 * Base of the player's shots: the constructor tags the sprite as a player shot and keeps the
 * option and ship as handles, resolved on each access so a vanished owner reads as null. Die
 * removes the sprite and may leave a spark, and PlayShotSound throttles all shots through one
 * counter on the shell state.
 */
#include "ship/shot.h"

#include "platform/clock.h"
#include "platform/sprite_engine.h"
#include "shell/shell_state.h"
#include "shell/sprite_kinds.h"
#include "ship/explosion.h"
#include "ship/option.h"
#include "ship/player_ship.h"
#include "ship/ship_sprite.h"
#include "ship/ship_world.h"
#include "sound/sound.h"

namespace vantrix::ship {

namespace {

// The shared counter must pass this value before another shot sound plays.
constexpr int kSoundRest = 30;
constexpr int kSparkSpread = 8;

}  // namespace

TDisparo::TDisparo(platform::SpriteEngine& engine, ShipWorld& world, const TOption& padre,
                   const TJugador& superPadre)
    : Sprite(engine), world_(world), padre_(padre.handle()), superPadre_(superPadre.handle()) {
  kind = shell::tsDisparoJugador;
}

TOption* TDisparo::Padre() const { return Resolve<TOption>(engine(), padre_); }
TJugador* TDisparo::SuperPadre() const { return Resolve<TJugador>(engine(), superPadre_); }

void TDisparo::Die() {
  kill();
  // kill comes first, so the sprite goes even when no spark follows.
  if (!leavesSpark_ || !(world_.Lights() && world_.settings.Transparencias)) return;
  // below(8) minus 4: a draw of 0 puts the spark 4 left of the shot's centre.
  const double dx = world_.rng.below(kSparkSpread) - kSparkSpread / 2;
  const double dy = world_.rng.below(kSparkSpread) - kSparkSpread / 2;
  TExplosion::Create(world_, TExplosion::kSpark, x + width / 2.0 + dx, y + height / 2.0 + dy);
}

void TDisparo::PlayShotSound(std::string_view sound) const {
  const TJugador* ship = SuperPadre();
  if (ship == nullptr || !ship->Local || world_.shell.LagSonidoDisparo <= kSoundRest) return;
  world_.shell.LagSonidoDisparo = 0;
  world_.sound.ReproducirSonido(sound);
}

void TDisparo::DrawAsLight() { drawMode = LightMode(world_); }

}  // namespace vantrix::ship
