/*
 * Builds the two power-up flashes. Prepare gives both the explosion kind, Z 100, partial alpha and
 * the world's light mode. Each keeps its ship by handle, follows it while the handle resolves, and
 * lets PlayOnce end it after one pass.
 */
#include "ship/pickup_flash.h"

#include "shell/sprite_kinds.h"
#include "ship/player_ship.h"
#include "ship/ship_sprite.h"
#include "ship/ship_world.h"
#include "sound/sound.h"

namespace vantrix::ship {

namespace {

void Prepare(OneShotSprite& flash, const ShipWorld& world, const char* imagen, double velocidad, int alpha) {
  flash.kind = shell::tsExplosion;
  SetImage(flash, world.images, imagen);
  flash.animLooped = true;
  flash.animSpeed = velocidad;
  // Alpha 150 for the weapon flash and 200 for the speed trail.
  flash.alpha = alpha;
  flash.setZ(100);
  flash.drawMode = LightMode(world);
}

}  // namespace

TCogerArma::TCogerArma(platform::SpriteEngine& engine, TJugador& jugador)
    : OneShotSprite(engine), jugador_(jugador.handle()) {
  Prepare(*this, jugador.World(), "CogerArma", 1 / 81.92, 150);
  jugador.World().sound.ReproducirSonido("CogerArma");
  jugador.PosArma = 0;
  jugador.NomArma.clear();
  CentreOn(*this, jugador.XCentro(), jugador.YCentro());
}

void TCogerArma::move(double moveCount) {
  // If the ship no longer resolves, the flash stays where it was and finishes its pass.
  if (const auto* jugador = Resolve<TJugador>(engine(), jugador_)) {
    CentreOn(*this, jugador->XCentro(), jugador->YCentro());
  }
  PlayOnce(moveCount);
}

TCogerSpeed::TCogerSpeed(platform::SpriteEngine& engine, TJugador& jugador)
    : OneShotSprite(engine), jugador_(jugador.handle()) {
  Prepare(*this, jugador.World(), "CogerSpeed", 1 / 128.0, 200);
  // Right edge against the ship's x, vertically centred on it.
  x = jugador.x - width;
  y = jugador.YCentro() - height / 2.0;
}

void TCogerSpeed::move(double moveCount) {
  if (const auto* jugador = Resolve<TJugador>(engine(), jugador_)) {
    x = jugador->x - width;
    y = jugador->YCentro() - height / 2.0;
  }
  PlayOnce(moveCount);
}

}  // namespace vantrix::ship
