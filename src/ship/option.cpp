/*
 * Builds an option sprite with its own glow sprite, which it holds by handle and kills on
 * destruction. It also keeps the three shot counters that its shots raise and release. PlaceAt
 * turns a screen point into world coordinates through the engine's offset, and ScreenPoint turns
 * the position back into a truncated screen point.
 */
#include "ship/option.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "shell/log/log.h"
#include "ship/laser_glow.h"
#include "ship/ship_sprite.h"
#include "ship/ship_world.h"

namespace vantrix::ship {

namespace {

// Clamped at 0, so a release without a matching raise, or after ResetCounters, cannot go negative.
void Lower(std::int16_t& contador) { contador = static_cast<std::int16_t>(std::max(0, contador - 1)); }

}  // namespace

TOption::TOption(platform::SpriteEngine& engine, const ShipWorld& world, platform::SpriteHandle padre,
                 TrailPoint punto)
    : Sprite(engine), Padre(padre) {
  SetImage(*this, world.images, "Option");
  setZ(8);
  animLooped = true;
  animSpeed = 1 / 163.84;
  drawMode = LightMode(world);
  PlaceAt(punto);
  // The trail starts as six copies of the start point, so every entry holds a point from the first
  // tick.
  ListaCordenadas.assign(kTrailLength, punto);
  // Created at once and held only by handle; its own constructor leaves it hidden.
  estela_ = engine.create<TDisparoLaserOrigen>(world).handle();
}

TOption::~TOption() {
  try {
    // Exceptions while killing the glow are logged, not thrown out of the destructor.
    if (auto* estela = EstelaLaser()) estela->kill();
  } catch (const std::exception& e) {
    shell::LogError(e, "ERROR al destruir el option");
  }
}

TrailPoint TOption::ScreenPoint() const {
  // Truncation goes toward zero: -0.5 and 0.5 both give 0.
  return {static_cast<int>(std::trunc(ScreenXOf(*this))), static_cast<int>(std::trunc(ScreenYOf(*this)))};
}

void TOption::PlaceAt(TrailPoint punto) {
  // Screen x 100 with an engine x of 40 gives a world x of 60.
  x = punto.x - engine().x();
  y = punto.y - engine().y();
}

void TOption::PlaceGlow(int hundido) {
  if (auto* estela = EstelaLaser()) {
    // With hundido 16 or 20 the glow overlaps the option's right edge by that many pixels.
    estela->x = x + width - hundido;
    estela->y = YCentro() - estela->height / 2.0;
  }
}

TDisparoLaserOrigen* TOption::EstelaLaser() const { return Resolve<TDisparoLaserOrigen>(engine(), estela_); }

void TOption::ReleaseMain() { Lower(NumDisparosPrincipal); }
void TOption::ReleaseUpLaser() { Lower(NumDisparosUpLaser); }
void TOption::ReleaseMissile() { Lower(NumDisparosMissile); }

void TOption::ResetCounters() {
  NumDisparosPrincipal = 0;
  NumDisparosUpLaser = 0;
  NumDisparosMissile = 0;
}

}  // namespace vantrix::ship
