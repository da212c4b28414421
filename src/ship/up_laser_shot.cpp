/*
 * A rising beam from an option. It counts itself into the option's NumDisparosUpLaser and hands
 * the count back through ReleaseUpLaser when destroyed, if the option still resolves. Each move it
 * climbs, widens if it is the expanding kind, and probes a row of points against enemies, barriers
 * and solid scenery, spending power until it dies.
 */
#include "ship/up_laser_shot.h"

#include <cmath>

#include "ship/enemy.h"
#include "ship/option.h"
#include "ship/player_ship.h"
#include "ship/scenery_probe.h"
#include "ship/ship_sprite.h"
#include "ship/ship_world.h"

namespace vantrix::ship {

namespace {

// Probes across the width: a width of 40 gives 40/16 = 2, so points at x, x+16 and x+32.
constexpr int kProbeSpacing = 16;

}  // namespace

TDisparoUpLaser::TDisparoUpLaser(platform::SpriteEngine& engine, ShipWorld& world, TOption& padre,
                                 const TJugador& superPadre, std::int16_t tipo)
    : TDisparo(engine, world, padre, superPadre), Tipo(tipo) {
  SetImage(*this, world.images, "DisparoUpLaser");
  animSpeed = 1 / 204.8;
  stretch = true;
  DrawAsLight();
  exactWidth_ = width;
  x = padre.XCentro() - width / 2.0;
  y = padre.YCentro();
  ++padre.NumDisparosUpLaser;
  PlayShotSound("UpLaser");
}

TDisparoUpLaser::~TDisparoUpLaser() {
  if (TOption* option = Padre()) option->ReleaseUpLaser();
}

void TDisparoUpLaser::move(double moveCount) {
  y -= moveCount / 3;
  if (Tipo == kExpanding) {
    // A left shift of 1/8 against growth of 1/4 keeps the centre still: moveCount 8 moves x by -1
    // and widens by 2.
    x -= moveCount / 8;
    exactWidth_ += moveCount / 4;
    width = static_cast<int>(std::lrint(exactWidth_));
  }
  if (ScreenYOf(*this) < -2.0 * height) {
    kill();
    return;
  }
  TJugador* ship = SuperPadre();
  const double probeY = std::nearbyint(y + height / 2.0);
  for (int i = 0; i <= width / kProbeSpacing; ++i) {
    const ProbePoint probe{std::nearbyint(x + i * kProbeSpacing), probeY};
    ProbePoint hit;
    Enemy* enemy = ship != nullptr ? world_.enemies.FirstAt({probe}, hit) : nullptr;
    if (enemy != nullptr) PotenciaRestante = static_cast<std::int16_t>(PotenciaRestante - enemy->Hit(*ship, hit.x, PotenciaRestante, hit.y));
    if (BreakBarrierAt(world_, {probe})) --PotenciaRestante;
    if (PotenciaRestante < 1 || SolidAt(world_, {probe})) {
      Die();
      return;
    }
  }
  RideScroll(*this);
  animate(moveCount);
}

}  // namespace vantrix::ship
