/*
 * Drives a missile as a small state machine held in Paso. Each tick, Fly applies the current
 * state's motion and picks two scenery probes. move then kills the missile off screen, hits the
 * first touching enemy, and tests the probes against barriers and ground. The state's handler gets
 * those results and may switch states. Rotacion, turned gradually by each state, sets the drawn
 * angle. The level is the ship's NumMissile clamped to 1..4; it picks the picture and the reaction
 * to ground and walls, and level 4 homes on the nearest live base within 500. The option's missile
 * counter goes up on creation and down on destruction.
 */
#include "ship/missile_shot.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/sprite_engine.h"
#include "ship/enemy.h"
#include "ship/explosion.h"
#include "ship/option.h"
#include "ship/player_ship.h"
#include "ship/scenery_probe.h"
#include "ship/ship_sprite.h"
#include "ship/ship_world.h"

namespace vantrix::ship {

namespace {

constexpr std::array<const char*, 4> kPictures = {"DisparoMissile", "DisparoLandMissile", "DisparoHawkMissile",
                                                  "DisparoHommingMissile"};
constexpr int kHoming = 4;
constexpr int kLand = 2;
constexpr double kHomingRange = 500;
// Milliseconds blocked in front, or without ground below, before the missile counts as stuck or
// airborne.
constexpr int kStuckAfter = 40;
constexpr double kPi = 3.14159265358979323846;

// The nearest installation that can die, centre to centre, within reach of a homing missile.
Enemy* NearestBase(const ShipWorld& world, double cx, double cy) {
  Enemy* nearest = nullptr;
  // Starting at the range excludes farther bases; the <= lets a later base at equal distance
  // replace an earlier one.
  double best = kHomingRange;
  world.bases.ForEach([&](Enemy& base) {
    // Dead, dying (HeMuerto) or undestroyable bases are skipped.
    if (base.dead() || base.HeMuerto || !base.PuedoMorir) return;
    const double distance = std::hypot(base.XCentro() - cx, base.YCentro() - cy);
    if (distance <= best) {
      best = distance;
      nearest = &base;
    }
  });
  return nearest;
}

double Degrees(double radians) {
  // fmod keeps the sign, so -90 stays -90 here and becomes 270 below.
  const double degrees = std::fmod(radians * 180 / kPi, 360);
  return degrees < 0 ? degrees + 360 : degrees;
}

}  // namespace

TDisparoMissile::TDisparoMissile(platform::SpriteEngine& engine, ShipWorld& world, TOption& padre,
                                 const TJugador& superPadre)
    : TDisparo(engine, world, padre, superPadre), level_(std::clamp<int>(superPadre.NumMissile, 1, 4)) {
  SetImage(*this, world.images, kPictures[static_cast<std::size_t>(level_ - 1)]);
  animLooped = true;
  animSpeed = 1 / 163.84;
  CentreOn(*this, padre.XCentro(), padre.YCentro());
  // Homing starts only when a base is found; otherwise a level 4 missile falls like the others.
  // Angulo 90 is a heading of 270 degrees in Home, straight up on screen.
  if (level_ == kHoming) {
    if (Enemy* base = NearestBase(world, padre.XCentro(), padre.YCentro())) {
      baseSigo_ = base->handle();
      Paso = Homing;
      Angulo = 90;
      Rotacion = -45;
    }
  }
  // Set before the first draw so the picture matches the starting Rotacion, -30 unless homing.
  angle = static_cast<int>(std::lrint(Rotacion));
  ++padre.NumDisparosMissile;
}

TDisparoMissile::~TDisparoMissile() {
  // Balances the raise of NumDisparosMissile in the constructor.
  if (TOption* option = Padre()) option->ReleaseMissile();
}

// Null when the handle no longer resolves; Home and Follow both handle that.
Enemy* TDisparoMissile::BaseSigo() const { return Resolve<Enemy>(engine(), baseSigo_); }

void TDisparoMissile::move(double moveCount) {
  ProbePoint a;
  ProbePoint b;
  Fly(moveCount, a, b);
  const double sx = ScreenXOf(*this);
  const double sy = ScreenYOf(*this);
  // Screen bounds are right 750 and bottom 500, with 20 px spare above and 50 to the left.
  if (sx > 750 || sy > 500 || sy < -20 || sx < -50) {
    kill();
    return;
  }
  if (TJugador* ship = SuperPadre()) {
    double hx = 0;
    double hy = 0;
    if (Enemy* enemy = world_.enemies.FirstTouching(*this, hx, hy)) {
      // The ship's current NumMissile is passed, not the clamped level.
      enemy->Hit(*ship, hx, ship->NumMissile, hy);
      Die();
      return;
    }
  }
  bool hitA = false;
  bool hitB = false;
  // Without a loaded stage both probes count as clear, so a falling missile keeps falling.
  if (world_.StageLoaded()) Touches(a, b, hitA, hitB);
  switch (Paso) {
    case Falling: Fall(moveCount, hitA, hitB); break;
    case Running: Run(moveCount, hitA, hitB); break;
    case Climbing: Climb(moveCount, hitA, hitB); break;
    // Homing, and any other Paso value, goes to Follow.
    default: Follow(hitA, hitB); break;
  }
  // A state handler may have killed the missile; angle and animation update only while it lives.
  if (!dead()) {
    angle = static_cast<int>(std::lrint(Rotacion));
    animate(moveCount);
  }
}

// The move of this tick and the two scenery probes of its state: below and behind while falling, the
// front top and bottom while running or climbing, the front top and rear bottom while homing.
void TDisparoMissile::Fly(double moveCount, ProbePoint& a, ProbePoint& b) {
  switch (Paso) {
    case Falling:
      // Falling goes right 1/8 and down 1/6 per unit of moveCount.
      x += moveCount / 8;
      y += moveCount / 6;
      a = {x + width, y + height};
      b = {x, y};
      break;
    case Running:
    case Climbing:
      // Running goes right at 1/6; climbing goes right at 1/8 and up at 1/4.
      x += Paso == Running ? moveCount / 6 : moveCount / 8;
      if (Paso == Climbing) y -= moveCount / 4;
      a = {x + width, y};
      b = {x + width, y + height};
      break;
    default:
      a = {x + width, y};
      b = {x, y + height};
      // Homing rides the scroll before Home moves it, and returns so the scroll is not applied
      // twice.
      RideScroll(*this);
      Home(moveCount);
      return;
  }
  RideScroll(*this);
}

void TDisparoMissile::Home(double moveCount) {
  const Enemy* base = BaseSigo();
  const double cx = x + width / 2.0;
  const double cy = y + height / 2.0;
  // atan2 takes missile minus base, so the angle plus 180 points at the base: a base 50 px
  // straight above gives 90, and heading 270 moves up toward it. With no base it turns toward 125.
  const double target = base != nullptr ? Degrees(std::atan2(cy - base->YCentroColision(), cx - base->XCentroColision())) : 125;
  double difference = std::fmod(target - Angulo + 540, 360) - 180;  // the shorter way, -180..180
  // Within one degree it stops turning; otherwise it turns 0.3 degrees per unit of moveCount, e.g.
  // target 10 from 350 gives a difference of +20, so it turns upward through 0.
  if (std::abs(difference) > 1) {
    Angulo = std::fmod(Angulo + (difference > 0 ? 1 : -1) * 0.3 * moveCount + 360, 360);
  }
  const double heading = (Angulo + 180) * kPi / 180;
  x += std::cos(heading) * moveCount / 4;
  y += std::sin(heading) * moveCount / 4;
  // Angulo 90 gives (90+125)*0.72 = 154.8, rounded to 155.
  Rotacion = std::nearbyint((Angulo + 125) * 0.72);
}

void TDisparoMissile::Turn(double target, double step) {
  // Steps toward the target without overshooting: from -30 toward 0 with step 2 it reaches -28,
  // and from -1 it stops at 0.
  Rotacion = Rotacion < target ? std::min(Rotacion + step, target) : std::max(Rotacion - step, target);
}

// Barriers first, in one scan that stops at the first barrier either probe is in (missiles lean on
// barriers without breaking them); then, when no barrier was met, the ground under each probe.
void TDisparoMissile::Touches(const ProbePoint& a, const ProbePoint& b, bool& hitA, bool& hitB) {
  FindInList(world_.stage.capa->ListaBarreras(), BoxOf({a, b}), std::max(a.x, b.x), [&](const stage::TBRMObjetoMapa& barrier) {
    hitA = stage::ColisionPunto(barrier, a.x, a.y);
    hitB = stage::ColisionPunto(barrier, b.x, b.y);
    return hitA || hitB;
  });
  // A barrier contact is final; the ground test would overwrite the flags.
  if (hitA || hitB) return;
  hitA = SolidAt(world_, {a});
  hitB = SolidAt(world_, {b});
}

void TDisparoMissile::Fall(double moveCount, bool hitA, bool hitB) {
  Turn(0, moveCount / 8);
  // Level 1 dies on first contact; higher levels land and start running at Rotacion -35 with both
  // counters cleared.
  if (!hitA && !hitB) return;
  if (level_ == 1) {
    Die();
    return;
  }
  Paso = Running;
  Rotacion = -35;
  ContadorColisionDelante = ContadorColisionAbajo = 0;
}

void TDisparoMissile::Run(double moveCount, bool hitA, bool hitB) {
  Turn(-45, moveCount / 8);
  // The counters add whole ms, rounded from moveCount.
  const int ms = static_cast<int>(std::lrint(moveCount));
  if (hitB) {
    // Regaining ground after some time without it lifts the missile by moveCount/4 before the
    // counter resets.
    if (ContadorColisionAbajo > 0) y -= moveCount / 4;
    ContadorColisionAbajo = 0;
  } else {
    ContadorColisionAbajo += ms;
    // More than 40 ms without ground below the front sends it back to falling; three ticks of 16
    // ms reach 48.
    if (ContadorColisionAbajo > kStuckAfter) Paso = Falling;
  }
  if (!hitA) {
    ContadorColisionDelante = 0;
    return;
  }
  ContadorColisionDelante += ms;
  // Blocked in front for over 40 ms, the land missile dies and levels 3 and 4 climb; level 1 never
  // reaches Running.
  if (ContadorColisionDelante <= kStuckAfter) return;
  if (level_ == kLand) {
    Die();
  } else {
    Paso = Climbing;
  }
}

void TDisparoMissile::Climb(double moveCount, bool hitA, bool hitB) {
  Turn(-90, moveCount / 8);
  if (hitA || hitB) {
    // While touching, it rises 1/16 per unit; a blocked front pushes it back by the whole
    // moveCount, more than Fly's forward 1/8.
    y -= moveCount / 16;
    if (hitA) x -= moveCount;
    return;
  }
  // Once both probes are clear it runs again with fresh counters.
  Paso = Running;
  ContadorColisionDelante = ContadorColisionAbajo = 0;
}

void TDisparoMissile::Follow(bool hitA, bool hitB) {
  const Enemy* base = BaseSigo();
  // A lost or dying base makes the missile fall; it does not pick another.
  if (base == nullptr || base->dead() || base->HeMuerto) Paso = Falling;
  // A homing missile sparks and vanishes only when both probes touch; a single contact lets it
  // slide on.
  if (hitA && hitB) {
    TExplosion::Create(world_, TExplosion::kSpark, x + width / 2.0, y + height / 2.0);
    kill();
  }
}

}  // namespace vantrix::ship
