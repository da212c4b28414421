/*
 * Builds and moves the segments of a beam shot. The head (segment 1) raises the option's
 * main-weapon counter, relights the option's glow and plays the sound. The tail hides the glow.
 * Each segment creates the next one behind it once it clears the option's right edge, up to the
 * option's LargoLaser. While the glow is visible, every segment follows the option's vertical
 * centre, so the beam bends with it. A segment probes four points for enemies, barriers and
 * scenery each tick and dies on a hit. A segment destroyed before laying its follower releases the
 * option's counter and hides the glow.
 */
#include "ship/laser_shot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <string>

#include "platform/sprite_engine.h"
#include "shell/log/log.h"
#include "ship/enemy.h"
#include "ship/laser_glow.h"
#include "ship/option.h"
#include "ship/player_ship.h"
#include "ship/scenery_probe.h"
#include "ship/ship_sprite.h"
#include "ship/ship_world.h"

namespace vantrix::ship {

namespace {

constexpr std::int16_t kLaser = 3;
constexpr std::int16_t kMeteo = 4;

struct BeamKind {
  const char* name;   // "Laser": pictures "DisparoLaserDer", "DisparoLaser", "DisparoLaserIzq"
  const char* sound;
  std::int16_t length;
  std::array<int, 4> probeY;  // below the segment's top; the laser's follow its middle
};

constexpr std::array<BeamKind, 3> kKinds = {{
    {"Laser", "Laser", 8, {0, -1, 1, 0}},
    {"Meteo", "Meteo", 13, {11, 14, 17, 20}},
    {"Screew", "Screw", 18, {13, 23, 33, 43}},
}};

// Kinds 3, 4 and 5 map to entries 0, 1 and 2; other values are clamped, so 2 reads as the laser
// and 9 as the screw.
const BeamKind& KindOf(std::int16_t tipo) { return kKinds[static_cast<std::size_t>(std::clamp<int>(tipo, 3, 5) - 3)]; }

}  // namespace

std::int16_t TDisparoLaser::Largo(std::int16_t tipo) { return KindOf(tipo).length; }

TDisparoLaser::TDisparoLaser(platform::SpriteEngine& engine, ShipWorld& world, TOption& padre,
                             const TJugador& superPadre, std::int16_t tipo, std::int16_t numSubLaser)
    : TDisparo(engine, world, padre, superPadre), NumSubLaser(numSubLaser), Tipo(tipo), largoLaser_(padre.LargoLaser) {
  const BeamKind& beam = KindOf(tipo);
  const bool head = numSubLaser == 1;
  // The tail is a segment numbered at or past the option's length, e.g. segment 8 of an 8-long
  // laser. With a length of 1 the head also counts as a tail, but the head branch below wins, so
  // it keeps the glow.
  const bool tail = numSubLaser >= largoLaser_;
  // For the laser kind: "DisparoLaserDer" for the head, "DisparoLaserIzq" for the tail,
  // "DisparoLaser" between.
  const std::string suffix = head ? "Der" : tail ? "Izq" : "";
  SetImage(*this, world.images, std::string("Disparo") + beam.name + suffix);
  animSpeed = 1 / 204.8;
  DrawAsLight();
  TDisparoLaserOrigen* glow = padre.EstelaLaser();
  if (head) {
    ++padre.NumDisparosPrincipal;
    // A missing glow and a missing glow picture both lead to the log line below.
    const bool lit = glow != nullptr && glow->Light(std::string("Disparo") + beam.name + "Origen");
    if (!lit) shell::AnyadirLog(tipo == kLaser ? "ERROR al asignar imagen estela laser" : "ERROR al asignar estela laser", true);
    PlayShotSound(beam.sound);
  } else if (tail && glow != nullptr) {
    // Middle segments leave the glow alone.
    glow->visible = false;
  }
}

// One segment per beam never lays a follower: its end frees the option for the next beam.
TDisparoLaser::~TDisparoLaser() {
  // A segment that laid its follower leaves the release to the segments after it.
  if (SubLaser) return;
  if (TOption* option = Padre()) {
    option->ReleaseMain();
    if (auto* glow = option->EstelaLaser()) glow->visible = false;
  }
}

void TDisparoLaser::move(double moveCount) {
  // An exception while advancing kills only this segment instead of propagating out of move.
  try {
    Advance(moveCount);
  } catch (const std::exception&) {
    kill();
  }
}

void TDisparoLaser::Advance(double moveCount) {
  RideScroll(*this);
  animate(moveCount);
  TOption* option = Padre();
  const TDisparoLaserOrigen* glow = option != nullptr ? option->EstelaLaser() : nullptr;
  // While the glow shows, y is re-centred on the option every tick; once the tail hides it, the
  // beam keeps its last height.
  if (glow != nullptr && glow->visible) y = option->YCentro() - height / 2.0;
  x += moveCount;
  // SubLaser allows at most one follower per segment. Numbering stops at the beam's length. The
  // follower waits until this segment's left edge has passed the option's right edge, so it fits
  // between muzzle and segment.
  if (option != nullptr && NumSubLaser < largoLaser_ && !SubLaser && x >= option->x + option->width) {
    LayFollower(*option);
  }
  // Past screen X 750 the segment is removed with kill rather than Die.
  if (ScreenXOf(*this) >= 750) {
    kill();
    return;
  }
  if (HitSomething()) Die();
}

void TDisparoLaser::LayFollower(TOption& option) {
  const TJugador* ship = SuperPadre();
  if (ship == nullptr) return;
  SubLaser = true;
  // Same option, ship and kind with the next number, so its constructor picks the middle or tail
  // picture itself.
  auto& follower = engine().create<TDisparoLaser>(world_, option, *ship, Tipo, static_cast<std::int16_t>(NumSubLaser + 1));
  // The meteo's second segment overlaps the head by a pixel.
  const double overlap = Tipo == kMeteo && follower.NumSubLaser == 2 ? 1 : 0;
  // Put against this segment's left edge at the same height: x 300 and width 16 give 284, or 285
  // for the second meteo segment.
  follower.x = x - follower.width + overlap;
  follower.y = y;
}

bool TDisparoLaser::HitSomething() {
  const BeamKind& beam = KindOf(Tipo);
  // Laser probes sit at the truncated half height (height 9 gives 4) plus the -1/0/1 offsets;
  // other kinds use their offsets from the top.
  const double middle = Tipo == kLaser ? std::trunc(height / 2.0) : 0;
  std::array<ProbePoint, 4> probes;
  for (std::size_t i = 0; i < probes.size(); ++i) {
    // Probes are spaced by a third of the width: at x 100 with width 30 they fall at 100, 110 and
    // 120, and the last is replaced next.
    probes[i] = {std::nearbyint(x + i * width / 3.0), y + middle + beam.probeY[i]};
  }
  // The last probe moves to the rightmost pixel, 129 in that example.
  probes[3].x = std::nearbyint(x + width - 1);
  if (TJugador* ship = SuperPadre()) {
    ProbePoint hit;
    // Enemies are tested only while the owning ship still exists; the hit is reported at the
    // second probe's point with 1.
    if (Enemy* enemy = world_.enemies.FirstAt({probes[0], probes[1], probes[2], probes[3]}, hit)) {
      enemy->Hit(*ship, probes[1].x, 1, probes[1].y);
      return true;
    }
  }
  const auto points = {probes[0], probes[1], probes[2], probes[3]};
  // Barriers are tried before solid scenery, and the solid test runs only when no barrier was hit.
  return BreakBarrierAt(world_, points) || SolidAt(world_, points);
}

}  // namespace vantrix::ship
