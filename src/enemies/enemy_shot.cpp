/*
 * Common part of every enemy shot. The constructor sets its kind and depth and counts it in
 * world.shotsFired. Each move runs the subclass's Mover with the rounded move count, ages the
 * shot, carries it with the scroll, kills it past kVida and animates it. The protected helpers let
 * each kind test ships, screen bounds, barriers, solid scenery and bases at a point.
 */
#include "enemies/enemy_shot.h"

#include <cmath>

#include "enemies/enemy.h"
#include "platform/image_list.h"
#include "shell/sprite_kinds.h"
#include "ship/player_list.h"
#include "ship/player_ship.h"
#include "ship/scenery_probe.h"
#include "ship/ship_sprite.h"
#include "stage/map_layer.h"
#include "stage/stage.h"

namespace vantrix::enemies {

namespace {

// Depth at which every enemy shot is drawn.
constexpr int kProfundidad = 20;
// Screen X and Y beyond which FueraDePantalla reports the shot gone.
constexpr double kBordeDerecho = 750;
constexpr double kBordeInferior = 500;

}  // namespace

TDisparoEnemigo::TDisparoEnemigo(platform::SpriteEngine& engine, EnemyWorld& world)
    : EnemyShot(engine), world_(world) {
  kind = shell::tsDisparoEnemigo;
  setZ(kProfundidad);
  ++world.shotsFired;
}

void TDisparoEnemigo::move(double moveCount) {
  // The move count rounded to the nearest integer, used both for Mover and for the age.
  const int e = static_cast<int>(std::lrint(moveCount));
  Mover(e);
  Lag += e;
  ship::RideScroll(*this);
  // Killed once the age passes 10000, but the animation still runs this frame.
  if (Lag > kVida) kill();
  animate(e);
}

// Resolving the handle gives null once the firing enemy is freed.
TEnemigo* TDisparoEnemigo::Padre() const { return ship::Resolve<TEnemigo>(engine(), padre_); }

void TDisparoEnemigo::SetPadre(const TEnemigo& padre) { padre_ = padre.handle(); }

void TDisparoEnemigo::ContactoConNaves(const stage::Margenes& margenes) {
  for (ship::TJugador* jugador : world_.ship.players.Ships()) {
    // Checked before each ship, since touching a previous ship may have killed the shot.
    if (dead()) return;  // a shield took it
    if (NaveEnJuego(*jugador) && AlAlcance(*jugador, *this) && jugador->ComprobarColision(*this, margenes) &&
        jugador->Local) {
      jugador->LagMuriendo = 1;
    }
  }
}

bool TDisparoEnemigo::FueraDePantalla() const {
  const double sx = ship::ScreenXOf(*this);
  const double sy = ship::ScreenYOf(*this);
  // The left and top limits scale with the sprite. For example, a shot 16 wide counts as gone only
  // below screen X -32.
  return sx < -2.0 * width || sx > kBordeDerecho || sy < -2.0 * height || sy > kBordeInferior;
}

bool TDisparoEnemigo::RompeBarreraEn(double px, double py) {
  return ship::BreakBarrierAt(world_.ship, {{px, py}});
}

bool TDisparoEnemigo::RompeBarrerasEn(double px, double py) {
  // No stage loaded means no barriers to break.
  if (!world_.ship.StageLoaded()) return false;
  stage::ListaObjetosMapa& barreras = world_.ship.stage.capa->ListaBarreras();
  bool alguna = false;
  // Every barrier at the point: the visit never ends the scan.
  barreras.FirstInBox(stage::ProbeBox::At(px, py), px, [&](stage::TBRMObjetoMapa& barrera) {
    // A broken barrier, one not hit at the point, or one that Matar does not kill is skipped;
    // returning false keeps the scan going.
    if (barrera.Roto() || !stage::ColisionPunto(barrera, px, py) || !barrera.Matar()) return false;
    alguna = true;
    // The list reads a removed entry as empty, so the walk goes on safely.
    if (barrera.Tipo != stage::toBarreraRegenerable) barreras.Quitar(barrera);
    return false;
  });
  return alguna;
}

bool TDisparoEnemigo::SolidoEn(double px, double py) { return ship::SolidAt(world_.ship, {{px, py}}); }

bool TDisparoEnemigo::BaseEn(double px, double py) const {
  ship::ProbePoint punto;
  return world_.ship.bases.FirstAt({{px, py}}, punto) != nullptr;
}

void TDisparoEnemigo::ImagenDeFase(const char* nombre) {
  const stage::TBRMMapa* mapa = world_.Mapa();
  if (mapa == nullptr || mapa->DXImageListEnemigos == nullptr) return;
  ship::SetImage(*this, *mapa->DXImageListEnemigos, nombre);
  // A single-pattern picture is not looped.
  animLooped = animCount > 1;
}

}  // namespace vantrix::enemies
