/*
 * Enemy bullets. BulletShot::Mover holds the shared flight and collision rules, while the two
 * kinds differ in how they get their per-ms step and in how long before the scenery stops them.
 * TDisparoEnemigoNormal1::Create aims at a ship with a random spread and scales the step so the
 * dominant axis moves at bullet speed. TDisparoEnemigoNormal2 multiplies a given direction by the
 * speed.
 */
#include "enemies/bullet_shots.h"

#include <cmath>

#include "enemies/enemy.h"
#include "platform/image_list.h"
#include "ship/player_ship.h"
#include "ship/ship_sprite.h"
#include "stage/stage.h"

namespace vantrix::enemies {

namespace {

constexpr double kAnimacionBala = 1 / 256.0;
constexpr int kEsperaNormal1 = 200;
constexpr int kEsperaBasesNormal2 = 700;
// As -1, "Lag > wait" holds from the first move, so Normal2 bullets stop on barriers and ground at
// once.
constexpr int kDesdeElPrincipio = -1;

}  // namespace

BulletShot::BulletShot(platform::SpriteEngine& engine, EnemyWorld& world, int esperaEscenario,
                       int esperaBases)
    : TDisparoEnemigo(engine, world), esperaEscenario_(esperaEscenario), esperaBases_(esperaBases) {
  animLooped = true;
  animSpeed = kAnimacionBala;
}

void BulletShot::Mover(int e) {
  x += e * IncX;
  y += e * IncY;
  if (FueraDePantalla()) {
    kill();
    return;
  }
  // Ships are checked first; if contact killed the bullet, the scenery tests are skipped.
  ContactoConNaves();
  if (dead()) return;
  const double cx = XCentro();
  const double cy = YCentro();
  // Scenery only counts once Lag exceeds this bullet's wait; the barrier test comes first and
  // short-circuits the ground test.
  const bool escenario = Lag > esperaEscenario_ && (RompeBarreraEn(cx, cy) || SolidoEn(cx, cy));
  if (escenario || (Lag > esperaBases_ && BaseEn(cx, cy))) kill();
}

TDisparoEnemigoNormal1* TDisparoEnemigoNormal1::Create(EnemyWorld& world, const TEnemigo& desde,
                                                       const ship::TJugador* hasta, int precision,
                                                       int velocidadAjuste) {
  const double x = desde.x + desde.XDisparo;
  const double y = desde.y + desde.YDisparo;
  double dx = 0;
  double dy = 0;
  if (hasta != nullptr) {
    // The target is the ship's centre offset by Random(precision) - precision/2 on each axis, a
    // spread about precision wide around it.
    dx = hasta->XCentro() - precision / 2 + world.Random(precision) - x;
    dy = hasta->YCentro() - precision / 2 + world.Random(precision) - y;
  } else {
    // With no target, the direction is random with non-negative components.
    dx = world.Random(100);
    dy = world.Random(50);
  }
  // A zero vector has no direction, and returning here also avoids dividing by zero below.
  if (dx == 0 && dy == 0) return nullptr;
  // VelocidadBala gives (setting + 10)/128, so a setting of 54 gives 0.5 pixel per ms.
  const double v = VelocidadBala(velocidadAjuste);
  double incX = 0;
  double incY = 0;
  // The longer axis moves at v and the other in proportion: dx = 200, dy = -100, v = 0.5 give
  // (0.5, -0.25). The true speed therefore lies between v and v·√2.
  if (std::abs(dy) < std::abs(dx)) {
    incX = std::copysign(v, dx);
    incY = dy * v / std::abs(dx);
  } else {
    incY = std::copysign(v, dy);
    incX = dx * v / std::abs(dy);
  }
  auto& disparo = world.Engine().create<TDisparoEnemigoNormal1>(world, incX, incY);
  disparo.Velocidad = v;
  disparo.x = x;
  disparo.y = y;
  disparo.SetPadre(desde);
  return &disparo;
}

TDisparoEnemigoNormal1::TDisparoEnemigoNormal1(platform::SpriteEngine& engine, EnemyWorld& world, double incX,
                                               double incY)
    : BulletShot(engine, world, kEsperaNormal1, kEsperaNormal1) {
  ship::SetImage(*this, world.ship.images, "DisparoEnemigo");
  IncX = incX;
  IncY = incY;
}

TDisparoEnemigoNormal2::TDisparoEnemigoNormal2(platform::SpriteEngine& engine, EnemyWorld& world, double posX,
                                               double posY, double incX, double incY, int velocidadAjuste,
                                               int angulo, std::string_view grafico)
    : BulletShot(engine, world, kDesdeElPrincipio, kEsperaBasesNormal2) {
  const stage::TBRMMapa* mapa = world.Mapa();
  // The main list is used when it has the picture, or when there is no stage map or enemy list to
  // fall back on.
  if (world.ship.images.exists(grafico) || mapa == nullptr || mapa->DXImageListEnemigos == nullptr) {
    ship::SetImage(*this, world.ship.images, grafico);
  } else {
    ship::SetImage(*this, *mapa->DXImageListEnemigos, grafico);
  }
  angle = angulo;
  x = posX;
  y = posY;
  if (incX == 0 && incY == 0) {
    incX = world.Random(2) == 0 ? -1 : 1;
    incY = world.Random(2) == 0 ? -1 : 1;
  }
  Velocidad = VelocidadBala(velocidadAjuste);
  // The direction is scaled, not normalised: (0.8, 0.8) at setting 4 gives about (0.0875, 0.0875).
  IncX = incX * Velocidad;
  IncY = incY * Velocidad;
}

}  // namespace vantrix::enemies
