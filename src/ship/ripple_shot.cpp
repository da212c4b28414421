/*
 * A ripple shot flies right and probes its growing ring against enemies, barriers and ground on
 * every move. It starts with power 4, or 8 for super ripple; enemies take what Hit returns from
 * it, barriers take one each, and ground spends it at once. Spending it leaves a spark and kills
 * the shot. The shot counts as one of its option's main shots until its destructor releases it.
 */
#include "ship/ripple_shot.h"

#include <cmath>

#include "ship/enemy.h"
#include "ship/explosion.h"
#include "ship/option.h"
#include "ship/player_ship.h"
#include "ship/scenery_probe.h"
#include "ship/ship_sprite.h"
#include "ship/ship_world.h"

namespace vantrix::ship {

TDisparoRipple::TDisparoRipple(platform::SpriteEngine& engine, ShipWorld& world, TOption& padre,
                               const TJugador& superPadre)
    : TDisparo(engine, world, padre, superPadre), PotenciaRestante(superPadre.NumRipple > 1 ? 8 : 4) {
  SetImage(*this, world.images, superPadre.NumRipple > 1 ? "DisparoSuperRipple" : "DisparoRipple");
  animSpeed = 1 / 81.92;
  leavesSpark_ = false;
  DrawAsLight();
  CentreOn(*this, padre.XCentro(), padre.YCentro());
  // The parent option counts it among its main shots; the destructor releases it.
  ++padre.NumDisparosPrincipal;
  PlayShotSound("Ripple");
}

TDisparoRipple::~TDisparoRipple() {
  // Released only while the parent option still exists.
  if (TOption* option = Padre()) option->ReleaseMain();
}

void TDisparoRipple::move(double moveCount) {
  x += moveCount / 1.5;
  // Dies once past screen X 750, beyond the right of the 640-wide screen.
  if (ScreenXOf(*this) >= 750) {
    kill();
    return;
  }
  // The guard keeps the step sizes from dividing by zero.
  if (animCount > 0) {
    // The ring grows by one half step per animation frame: a 32-high picture with animCount 4
    // gives steps of 4, so row 2 probes 8 above and below the centre.
    const double halfStepY = (height / 2.0) / animCount;
    const double halfStepX = (width / 2.0) / animCount;
    TJugador* ship = SuperPadre();
    const int rows = static_cast<int>(animPos);
    for (int row = 0; row <= rows; ++row) {
      // A spent ripple is killed and does not scroll or animate any further this move.
      if (!ProbeRow(ship, row, halfStepX, halfStepY)) return;
    }
  }
  RideScroll(*this);
  animate(moveCount);
}

bool TDisparoRipple::ProbeRow(TJugador* ship, int row, double halfStepX, double halfStepY) {
  const double cx = x + width / 2.0;
  const double cy = y + height / 2.0;
  // Left and right edges are animPos half steps from the centre; upper and lower are `row` half
  // steps.
  const double left = std::nearbyint(cx - animPos * halfStepX);
  const double right = std::nearbyint(cx + animPos * halfStepX);
  const double upper = std::nearbyint(cy - halfStepY * row);
  const double lower = std::nearbyint(cy + halfStepY * row);
  // The right-hand enemy points sit half a vertical step lower than the left-hand ones.
  const double d = std::nearbyint(halfStepY / 2);
  // Enemies are probed only while the owning ship still exists, since Hit credits it.
  if (ship != nullptr) {
    ProbePoint hit;
    if (Enemy* enemy = world_.enemies.FirstAt({{left, upper}, {left, lower}, {right, upper + d}, {right, lower + d}}, hit)) {
      // The power drops by the amount Hit returns.
      PotenciaRestante = static_cast<std::int16_t>(PotenciaRestante - enemy->Hit(*ship, hit.x, PotenciaRestante, hit.y));
      if (PotenciaRestante <= 0) {
        Spend(hit.x, hit.y);
        return false;
      }
    }
  }
  // A barrier costs one power; while power remains, the row goes on to the ground test.
  if (BreakBarrierAt(world_, {{right, upper}, {right, lower}})) {
    --PotenciaRestante;
    if (PotenciaRestante <= 0) {
      Spend(right, upper);
      return false;
    }
  }
  // Ground spends the ripple whatever its power.
  if (SolidAt(world_, {{right, upper}, {right, lower}})) {
    Spend(right, upper);
    return false;
  }
  return true;
}

void TDisparoRipple::Spend(double hitX, double hitY) {
  TExplosion::Create(world_, TExplosion::kSpark, hitX, hitY);
  kill();
}

}  // namespace vantrix::ship
