/*
 * Creates and moves the double's shot. Its picture's patterns split into eight equal blocks, and
 * the constructor limits the looping animation to the block Bloque picks. Each tick the shot moves
 * and dies off screen. Otherwise it hits an enemy or stops on a barrier or scenery, and only a
 * survivor rides the scroll and animates. The destructor releases the option's main counter raised
 * at creation.
 */
#include "ship/normal_shot.h"

#include "ship/enemy.h"
#include "ship/option.h"
#include "ship/player_ship.h"
#include "ship/scenery_probe.h"
#include "ship/ship_sprite.h"
#include "ship/ship_world.h"

namespace vantrix::ship {

namespace {

constexpr int kBlocks = 8;

}  // namespace

int TDisparoNormal::Bloque(int dx, int dy) {
  // Only the signs count: (3,0) is forward like (1,0), and (0,0) is forward too.
  if (dy == 0) return dx >= 0 ? 0 : 1;
  if (dx == 0) return dy < 0 ? 2 : 3;
  if (dy < 0) return dx > 0 ? 4 : 5;
  return dx > 0 ? 6 : 7;
}

TDisparoNormal::TDisparoNormal(platform::SpriteEngine& engine, ShipWorld& world, TOption& padre,
                               const TJugador& superPadre, int dx, int dy)
    : TDisparo(engine, world, padre, superPadre),
      DireccionX(static_cast<std::int16_t>(dx)),
      DireccionY(static_cast<std::int16_t>(dy)) {
  SetImage(*this, world.images, "DisparoNormal");
  // With 16 patterns each block is 2, so a down-back shot (block 7) plays patterns 14 and 15.
  const int block = animCount / kBlocks;
  animStart = block * Bloque(dx, dy);
  animCount = block;
  animLooped = true;
  animSpeed = 1 / 64.0;
  x = padre.XCentro();
  y = padre.YCentro() - height / 2.0;
  ++padre.NumDisparosPrincipal;
  PlayShotSound("DisparoNormal");
}

TDisparoNormal::~TDisparoNormal() {
  if (TOption* option = Padre()) option->ReleaseMain();
}

void TDisparoNormal::move(double moveCount) {
  // Horizontal speed is the direction value times 1/1.2 per unit of moveCount, vertical times 1/2.
  x += DireccionX * moveCount / 1.2;
  y += DireccionY * moveCount / 2;
  const double sx = ScreenXOf(*this);
  const double sy = ScreenYOf(*this);
  // Killed outside screen X -100..750 or Y -100..500.
  if (sx <= -100 || sx >= 750 || sy <= -100 || sy >= 500) {
    kill();
    return;
  }
  TJugador* ship = SuperPadre();
  double hx = 0;
  double hy = 0;
  if (ship != nullptr) {
    if (Enemy* enemy = world_.enemies.FirstTouching(*this, hx, hy)) {
      enemy->Hit(*ship, hx, 1, hy);
      Die();
      return;
    }
  }
  // A barrier is tried first; the solid test runs only when none was hit.
  if (BreakBarrierTouching(world_, *this) || SolidTouching(world_, *this)) {
    Die();
    return;
  }
  RideScroll(*this);
  animate(moveCount);
}

}  // namespace vantrix::ship
