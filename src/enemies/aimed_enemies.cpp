/*
 * Moves each aimed flier by (DespX, DespY) per ms and decides when it leaves or bursts. The shared
 * Preparar sets that direction through ApuntarAlSeguido, while TEnemigo29 aims at a random point
 * ahead of it instead. TEnemigo12 starts harmless and still, then hatches into a normal flier.
 * TEnemigo29 can latch onto an installation and ride along with it. TEnemigo30 throws bullets when
 * it dies on screen.
 */
#include "enemies/aimed_enemies.h"

#include <algorithm>
#include <cmath>

#include "enemies/bullet_shots.h"
#include "ship/enemy.h"
#include "ship/ship_sprite.h"

namespace vantrix::enemies {

namespace {

// Darts burst with explosion 5 when touched and never use the normal shot; debris also scores
// nothing when killed.
constexpr PerfilVolador kDardo{.explosionToque = 5, .disparaNormal = false};
constexpr PerfilVolador kDesecho{
    .puntosMuerte = 0, .explosionToque = 5, .explosionMuerte = 5, .disparaNormal = false};
// The missile ignores the scenery until Lag passes 145, and the mine until Lag passes 100.
constexpr int kEsperaMisil = 145;
constexpr int kEsperaMina = 100;
constexpr int kVelocidadFragmentos = 16;
constexpr int kFragmentos = 4;

}  // namespace

void AimedEnemy::Preparar(const stage::TBRMEvento&) { ApuntarAlSeguido(DespX, DespY); }

TEnemigo11::TEnemigo11(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id,
                       std::string_view subtipo, std::uint16_t capsula)
    : AimedEnemy(engine, world, id, subtipo, capsula, 11, kDardo) {}

void TEnemigo11::Mover(int e) {
  Avanzar(e);
  if (FueraDelMapa()) Salir();
}

TEnemigo12::TEnemigo12(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id,
                       std::string_view subtipo, std::uint16_t capsula)
    : AimedEnemy(engine, world, id, subtipo, capsula, 12, {.fijo = true, .disparaNormal = false}),
      noColision_(NoColision()),
      puedoMorir_(PuedoMorir),
      puedoMatar_(PuedoMatar),
      velocidadAnim_(animSpeed) {
  // Until it hatches it cannot collide, die or kill, and it does not animate. The initializers
  // above saved the values the base constructor set, and Eclosionar puts them back.
  SetNoColision(true);
  PuedoMorir = false;
  PuedoMatar = false;
  animSpeed = 0;
  animLooped = false;
}

void TEnemigo12::Mover(int e) {
  if (Paso == 1) {
    // Hatching takes Parametro1 tenths of a second (at least one).
    const double duracion = std::max(Parametro1, 1) * 100.0;
    // avance is the share of the hatch already done. With Parametro1 = 5 the hatch lasts 500, so
    // Lag + e = 250 gives 0.5 and shows frame 0.5 * Mitad(). The frame is capped just below
    // Mitad(), so only the first Mitad() frames show while hatching.
    const double avance = (Lag + e) / duracion;
    if (avance < 1) {
      animPos = std::min(avance * Mitad(), Mitad() - 0.001);
      return;
    }
    // Once hatched it falls through and moves in this same step.
    Eclosionar();
  }
  Avanzar(e);
  if (FueraDelMapa()) Salir();
}

void TEnemigo12::Eclosionar() {
  Paso = 2;
  SetNoColision(noColision_);
  PuedoMorir = puedoMorir_;
  PuedoMatar = puedoMatar_;
  animStart = Mitad();
  // The flight animation runs over the frames from Mitad() on. It always has at least one frame,
  // and it loops only when there are two or more.
  animCount = std::max(Frames() - animStart, 1);
  animPos = 0;
  animLooped = animCount > 1;
  animSpeed = velocidadAnim_;
}

TEnemigo15::TEnemigo15(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id,
                       std::string_view subtipo, std::uint16_t capsula)
    : AimedEnemy(engine, world, id, subtipo, capsula, 15, kDardo) {}

void TEnemigo15::Mover(int e) {
  Avanzar(e);
  if (FueraDelMapa()) {
    Salir();
    return;
  }
  if (Lag > kEsperaMisil && TocaEscenario(XCentro(), YCentro(), true, true)) {
    Explotar(ExplosionToque);
    Salir();
  }
}

TEnemigo17::TEnemigo17(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id,
                       std::string_view subtipo, std::uint16_t capsula)
    : AimedEnemy(engine, world, id, subtipo, capsula, 17, kDesecho) {}

void TEnemigo17::Mover(int e) {
  Avanzar(e);
  // giro_ keeps the fractional turn so slow spins add up: at e = 16 the angle grows by exactly one
  // per step.
  giro_ += e / 16.0;
  angle = static_cast<int>(std::lrint(giro_));
  if (FueraDelMapa()) Salir();
}

TEnemigo29::TEnemigo29(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id,
                       std::string_view subtipo, std::uint16_t capsula)
    : AimedEnemy(engine, world, id, subtipo, capsula, 29, kDardo) {}

void TEnemigo29::Preparar(const stage::TBRMEvento&) {
  // The target is 500 plus Random(1000) ahead in X, at a random screen height turned into map Y by
  // subtracting the engine's y. Escalar derives DespX and DespY from the offset to that point.
  const double tx = x + world_.Random(1000) + 500;
  const double ty = world_.Random(kAltoPantalla) - engine().y();
  Escalar(tx - x, ty - y, DespX, DespY);
}

void TEnemigo29::Mover(int e) {
  if (EstoyPegado) {
    // Stuck to an installation: it moves with it while the installation lasts.
    if (const auto* base = ship::Resolve<ship::Enemy>(engine(), PegadoA)) y = base->y + DiferenciaY;
  } else {
    Avanzar(e);
  }
  if (FueraDelMapa()) {
    Salir();
    return;
  }
  // It looks for a base or scenery only while free, past the wait, and on screen. Meeting a base
  // stores its handle and the Y offset so the mine rides it. Meeting scenery only stops the mine
  // in place.
  if (EstoyPegado || Lag <= kEsperaMina || !EnPantalla()) return;
  ship::ProbePoint punto;
  if (ship::Enemy* base = world_.ship.bases.FirstAt({{XCentro(), YCentro()}}, punto)) {
    EstoyPegado = true;
    PegadoA = base->handle();
    DiferenciaY = y - base->y;
  } else if (TocaEscenario(XCentro(), YCentro(), true, false)) {
    DespX = 0;
    DespY = 0;
  }
}

TEnemigo30::TEnemigo30(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id,
                       std::string_view subtipo, std::uint16_t capsula)
    : AimedEnemy(engine, world, id, subtipo, capsula, 30, kDardo) {}

void TEnemigo30::Mover(int e) {
  Avanzar(e);
  if (FueraDePantalla()) Salir();
}

void TEnemigo30::Matar() {
  // Fragments appear only on the first death on screen. Each direction component is (Random(20) -
  // 10) / 10 at speed 16. The base Matar runs in every case.
  if (!dead() && !HeMuerto && EnPantalla()) {
    for (int i = 0; i < kFragmentos; ++i) {
      const double dx = (world_.Random(20) - 10) / 10.0;
      const double dy = (world_.Random(20) - 10) / 10.0;
      world_.Engine().create<TDisparoEnemigoNormal2>(world_, x, y, dx, dy, kVelocidadFragmentos, 0,
                                                     "DisparoEnemigo");
    }
  }
  AimedEnemy::Matar();
}

}  // namespace vantrix::enemies
