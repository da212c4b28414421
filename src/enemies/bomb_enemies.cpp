/*
 * Moves thrown enemies with simple ballistics. Preparar derives the launch velocity from the stage
 * event's Temporal1 and Temporal2. Caer advances one step, and each Mover then decides whether the
 * enemy leaves, bounces or bursts.
 */
#include "enemies/bomb_enemies.h"

#include <algorithm>

#include "stage/stage_event.h"

namespace vantrix::enemies {

namespace {

constexpr PerfilVolador kBomba{.explosionToque = 5, .lagEntreDisparos = 200, .disparaNormal = false};
constexpr double kGravedad = 0.0005;
constexpr int kEsperaBomba = 500;
constexpr int kEsperaRebote = 100;

}  // namespace

void BombEnemy::Caer(int e) {
  x += e * VelX;
  // A positive VelY rises when upright, since Sentido is -1. Gravity takes 0.0005 per ms off VelY,
  // so the bomb climbs, stops, then falls.
  y += Sentido() * e * VelY;
  VelY -= kGravedad * e;
}

TEnemigo13::TEnemigo13(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id,
                       std::string_view subtipo, std::uint16_t capsula)
    : BombEnemy(engine, world, id, subtipo, capsula, 13, kBomba) {}

void TEnemigo13::Preparar(const stage::TBRMEvento& evento) {
  // Temporal1 = 50 and Temporal2 = 14 launch it with VelX 0 and VelY 0.25 per ms.
  VelX = (evento.Temporal1 - 50) / 256.0;
  VelY = (evento.Temporal2 + 50) / 256.0;
  BocaBajo = Parametro1 != 0;
}

void TEnemigo13::Mover(int e) {
  Caer(e);
  // It leaves below screen Y 500, or once it is more than its height plus 20 above the top.
  if (ScreenY() > 500 || ScreenY() < -height - 20) {
    Salir();
    return;
  }
  if (Lag > kEsperaBomba && TocaEscenario(XCentro(), YCentro(), true, true)) {
    Explotar(ExplosionToque);
    Salir();
  }
}

TEnemigo21::TEnemigo21(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id,
                       std::string_view subtipo, std::uint16_t capsula)
    : BombEnemy(engine, world, id, subtipo, capsula, 21, kBomba) {}

void TEnemigo21::Preparar(const stage::TBRMEvento& evento) {
  // Always launched leftward or straight: Temporal1 = 100 and Temporal2 = 0 give VelX -50/256 and
  // VelY 70/256.
  VelX = -(evento.Temporal1 / 2) / 256.0;
  VelY = (evento.Temporal2 / 2 + 70) / 256.0;
  BocaBajo = Parametro1 != 0;
}

void TEnemigo21::Mover(int e) {
  Caer(e);
  if (ScreenY() > 500 || ScreenY() < -50) {
    Salir();
    return;
  }
  if (Lag <= kEsperaRebote || !TocaEscenario(XCentro(), YCentro(), true, true)) return;
  if (VelY > 0) {
    // Still rising: it bounces off what it met, back the way it came.
    y -= Sentido() * 2 * e * VelY;
    VelY = -VelY;
  } else {
    // Touching scenery while falling makes it burst.
    Explotar(ExplosionToque);
    Salir();
  }
}

TEnemigo20::TEnemigo20(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id,
                       std::string_view subtipo, std::uint16_t capsula)
    : FlyingEnemy(engine, world, id, subtipo, capsula, 20, {}) {}

void TEnemigo20::Preparar(const stage::TBRMEvento& evento) {
  VelX = (-evento.Temporal1 - 60) / 256.0;
  VelY = (evento.Temporal2 + 50) / 128.0;
}

void TEnemigo20::Mover(int e) {
  x += e * Velocidad * VelX;
  y += e * Velocidad * VelY;
  if (FueraDelMapa()) {
    Salir();
    return;
  }
  // It tests its leading edge: the bottom when VelY is positive (y grows), the top otherwise.
  // Touching scenery flips VelY, so it bounces between floor and ceiling.
  const double borde = VelY > 0 ? y + height : y;
  if (TocaEscenario(XCentro(), borde, true, true)) VelY = -VelY;
}

}  // namespace vantrix::enemies
