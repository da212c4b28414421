#include "ship/diagonal_shot.h"

#include <cmath>

#include "platform/sprite_engine.h"
#include "ship/enemy.h"
#include "ship/option.h"
#include "ship/player_ship.h"
#include "ship/scenery_probe.h"
#include "ship/ship_sprite.h"
#include "ship/ship_world.h"

namespace vantrix::ship {

namespace {

constexpr int kChainLength = 3;
constexpr int kMaxAge = 2500;

std::int16_t Mirrored(std::int16_t direccion) {
  switch (direccion) {
    case TDisparoDiagonal::UpForward: return TDisparoDiagonal::DownForward;
    case TDisparoDiagonal::DownForward: return TDisparoDiagonal::UpForward;
    case TDisparoDiagonal::DownBack: return TDisparoDiagonal::UpBack;
    default: return TDisparoDiagonal::DownBack;
  }
}

}  // namespace

TDisparoDiagonal::TDisparoDiagonal(platform::SpriteEngine& engine, ShipWorld& world, TOption& padre,
                                   const TJugador& superPadre, std::int16_t direccion, bool rebota,
                                   std::int16_t numSubLaser, bool cabecera)
    : TDisparo(engine, world, padre, superPadre),
      Cabecera(cabecera),
      NumSubLaser(numSubLaser),
      Direccion(direccion),
      Rebota(rebota) {
  ShowDirection();
  animSpeed = 1 / 204.8;
  DrawAsLight();
  if (!cabecera) return;
  ++padre.NumDisparosUpLaser;
  PlayShotSound("UpLaser");
}

TDisparoDiagonal::~TDisparoDiagonal() {
  if (SubLaser) return;  // one segment per chain never lays a follower: it frees the option
  if (TOption* option = Padre()) option->ReleaseUpLaser();
}

TDisparoDiagonal* TDisparoDiagonal::Antecesor() const { return Resolve<TDisparoDiagonal>(engine(), antecesor_); }
TDisparoDiagonal* TDisparoDiagonal::Predecesor() const { return Resolve<TDisparoDiagonal>(engine(), predecesor_); }

void TDisparoDiagonal::ShowDirection() {
  const bool slantUp = Direccion == UpForward || Direccion == DownBack;
  SetImage(*this, world_.images, slantUp ? "DisparoDiagonal1" : "DisparoDiagonal2");
}

void TDisparoDiagonal::move(double moveCount) {
  RideScroll(*this);
  animate(moveCount);
  Lag += static_cast<std::int32_t>(std::lrint(moveCount));
  const double step = moveCount / 2;
  x += Forward(Direccion) ? step : -step;
  y += Upward(Direccion) ? -step : step;
  const bool travelled = Forward(Direccion) ? x >= XIni + width : x <= XIni - width;
  if (travelled) {
    if (NumSubLaser < kChainLength && !SubLaser) LayFollower();
    if (CambioDirec) TakeTurn();
  }
  if (Gone()) return;
  if (Cabecera && world_.StageLoaded() && !MeetScenery()) return;
  HitEnemies();
}

void TDisparoDiagonal::PlaceBehind(double aheadX, double aheadY, std::int16_t direccion) {
  x = aheadX + (Forward(direccion) ? -width : width);
  y = aheadY + (Upward(direccion) ? width : -width);
}

void TDisparoDiagonal::LayFollower() {
  TOption* option = Padre();
  const TJugador* ship = SuperPadre();
  if (option == nullptr || ship == nullptr) return;
  SubLaser = true;
  auto& follower = engine().create<TDisparoDiagonal>(world_, *option, *ship, Direccion, Rebota,
                                                     static_cast<std::int16_t>(NumSubLaser + 1), false);
  follower.PlaceBehind(x, y, Direccion);
  follower.XIni = XIni;
  follower.YIni = YIni;
  follower.antecesor_ = handle();
  predecesor_ = follower.handle();
}

void TDisparoDiagonal::TakeTurn() {
  CambioDirec = false;
  Direccion = NuevaDireccion;
  const TDisparoDiagonal* ahead = Antecesor();
  if (ahead != nullptr && !ahead->dead()) {
    PlaceBehind(ahead->x, ahead->y, Direccion);
  } else {
    x = XIni;
    y = YIni;
  }
  ShowDirection();
  if (TDisparoDiagonal* behind = Predecesor()) {
    behind->CambioDirec = true;
    behind->NuevaDireccion = Direccion;
    behind->XIni = XIni;
    behind->YIni = YIni;
  }
}

// Off screen or too old: no more tests this tick. A head goes, and so does any segment that is too old;
// a follower off screen lives on to catch up with its chain.
bool TDisparoDiagonal::Gone() {
  const double sx = ScreenXOf(*this);
  const double sy = ScreenYOf(*this);
  const bool tooOld = Lag > kMaxAge;
  if (!(sx > 750 || sx < -75 || sy > 500 || sy < -75 || tooOld)) return false;
  if (Cabecera || tooOld) {
    if (TDisparoDiagonal* behind = Predecesor(); behind != nullptr && Cabecera) behind->Cabecera = true;
    kill();
  }
  return true;
}

// The rear probe first: a head that enters a floor or a ceiling has both probes in it at once and
// bounces; one that meets a wall ahead has only its front probe in it and dies.
bool TDisparoDiagonal::MeetScenery() {
  const double middle = std::nearbyint(y + height / 2.0);
  const ProbePoint rear{std::nearbyint(Forward(Direccion) ? x : x + width), middle};
  const ProbePoint front{std::nearbyint(Forward(Direccion) ? x + width : x), middle};
  if (BreakBarrierAt(world_, {rear})) return Bounce();
  if (BreakBarrierAt(world_, {front})) {
    DieInPlay();
    return false;
  }
  if (SolidAt(world_, {rear})) return Bounce();
  if (SolidAt(world_, {front})) {
    DieInPlay();
    return false;
  }
  return true;
}

bool TDisparoDiagonal::Bounce() {
  if (!Rebota) {
    DieInPlay();
    return false;
  }
  Direccion = Mirrored(Direccion);
  ShowDirection();
  XIni = static_cast<std::int32_t>(std::lrint(x));
  YIni = static_cast<std::int32_t>(std::lrint(y));
  if (TDisparoDiagonal* behind = Predecesor()) {
    behind->CambioDirec = true;
    behind->NuevaDireccion = Direccion;
    behind->XIni = XIni;
    behind->YIni = YIni;
  }
  return true;
}

// The centre, and two points along the slant of the picture: upper right and lower left for the
// segments that slant up (directions 1 and 3), upper left and lower right for the others.
void TDisparoDiagonal::HitEnemies() {
  TJugador* ship = SuperPadre();
  if (ship == nullptr) return;
  const double inset = (height - width) / 2.0;
  const bool slantUp = Direccion == UpForward || Direccion == DownBack;
  const ProbePoint centre{std::nearbyint(x + width / 2.0), std::nearbyint(y + height / 2.0)};
  const ProbePoint upper{std::nearbyint(slantUp ? x + width : x), std::nearbyint(y + inset)};
  const ProbePoint lower{std::nearbyint(slantUp ? x : x + width), std::nearbyint(y + width + inset)};
  ProbePoint hit;
  Enemy* enemy = world_.enemies.FirstAt({centre, upper, lower}, hit);
  if (enemy == nullptr) return;
  enemy->Hit(*ship, upper.x, 1, upper.y);
  if (Cabecera || !Rebota) DieInPlay();
}

void TDisparoDiagonal::DieInPlay() {
  if (TDisparoDiagonal* behind = Predecesor(); behind != nullptr && Cabecera) behind->Cabecera = true;
  Die();
}

}  // namespace vantrix::ship
