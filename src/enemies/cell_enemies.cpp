/*
 * Moves three kinds of scenery-fixed flyers each tick. A shared dart step drives the fly and the
 * cell: the speed grows for half the dart time and shrinks for the rest. When idle, the fly starts
 * a new dart at its followed player one time in three. The cell darts when restless or tired and,
 * between darts, may split once: it plays the second half of its frames, then releases a copy. The
 * wall cell grows through its first frames, then adds neighbours one size away while it is active
 * and on screen; ContarTipo caps both the splitting and the growing.
 */
#include "enemies/cell_enemies.h"

#include <algorithm>
#include <cmath>

#include "enemies/installation.h"
#include "ship/player_ship.h"

namespace vantrix::enemies {

namespace {

constexpr double kAceleracionDardo = 1 / 8192.0;
constexpr std::int32_t kReposo26 = 500;
constexpr std::int32_t kCansancio26 = 2000;
constexpr double kTopeDardo = 500;
constexpr int kTiempoFrameDivision = 100;

}  // namespace

// Scans every entry of the ship's enemy list and skips dead ones and those of another class, so a
// flying type number never counts an installation or boss that shares it.
int ContarTipo(const EnemyWorld& world, int tipo) {
  int n = 0;
  world.ship.enemies.ForEach([&](ship::Enemy& enemigo) {
    const auto* e = dynamic_cast<const TEnemigo*>(&enemigo);
    if (e != nullptr && !e->dead() && e->ClaseEnemigo == "N" && e->TipoEnemigo == tipo) ++n;
  });
  return n;
}

bool DartingEnemy::Dardo(int e, std::int32_t transcurrido) {
  // Once transcurrido reaches Tiempo nothing moves, and the caller learns the dart is over.
  if (transcurrido >= Tiempo) return false;
  // Each component's magnitude grows by e/8192 px/ms per step in the first half of Tiempo and
  // shrinks by the same in the second, floored at zero so it never reverses; copysign keeps the
  // direction. With e = 16 that is about 0.002 px/ms per step.
  const double cambio = (transcurrido < Tiempo / 2 ? 1 : -1) * kAceleracionDardo * e;
  XX = std::copysign(std::max(std::abs(XX) + cambio, 0.0), XX);
  YY = std::copysign(std::max(std::abs(YY) + cambio, 0.0), YY);
  x += XX * e;
  y += YY * e;
  return true;
}

TEnemigo23::TEnemigo23(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id,
                       std::string_view subtipo, std::uint16_t capsula)
    : DartingEnemy(engine, world, id, subtipo, capsula, 23, {.fijo = true, .puntosMuerte = 200}) {}

void TEnemigo23::EmpezarDardo(double xx, double yy, std::int32_t tiempo) {
  XX = xx;
  YY = yy;
  Tiempo = tiempo;
  LagMovimiento = 0;
  enDardo_ = true;
}

void TEnemigo23::Mover(int e) {
  if (enDardo_) {
    // The dart's elapsed time is LagMovimiento, which MoveComun advances by e every tick.
    enDardo_ = Dardo(e, LagMovimiento);
  } else if (world_.Random(3) == 0) {
    double tx = 0;
    double ty = 0;
    CentroSeguido(tx, ty);
    Tiempo = world_.Random(1300) + 200;
    // Aims at the distance to the followed centre in 64 px units, plus a jitter of -3..3, spread
    // over Tiempo (200..1499 ms). At 640 px, with no jitter and Tiempo 500, that gives 10/500 =
    // 0.02 px/ms at the start.
    XX = (std::lrint((tx - XCentro()) / 64) + world_.Random(7) - 3) / static_cast<double>(Tiempo);
    YY = (std::lrint((ty - YCentro()) / 64) + world_.Random(7) - 3) / static_cast<double>(Tiempo);
    // Starting at -e, LagMovimiento reads 0 after MoveComun's next addition, so the dart begins
    // from zero elapsed.
    LagMovimiento = -e;
    enDardo_ = true;
  }
  if (FueraDelMapa()) Salir();
}

TEnemigo26::TEnemigo26(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id,
                       std::string_view subtipo, std::uint16_t capsula)
    : DartingEnemy(engine, world, id, subtipo, capsula, 26, {.fijo = true, .puntosMuerte = 200}) {
  // Tiempo starts above kCansancio26 (2000), and the split test needs Lag between Tiempo and 2000,
  // so no split can happen until the first dart sets Tiempo to 500..1499.
  Tiempo = 5000;
  animCount = Mitad();
}

void TEnemigo26::Mover(int e) {
  if (dividiendo_) {
    Dividir(e);
  } else {
    // The result is ignored: Lag keeps growing past Tiempo, and from then on Dardo no longer moves
    // the cell. It rests until it is restless (over 500 ms, one chance in 20 per move) or tired
    // (over 2000 ms).
    Dardo(e, Lag);
    const bool inquieto = Lag > kReposo26 && world_.Random(20) == 0;
    if (inquieto || Lag > kCansancio26) {
      EmpezarDardo();
    } else if (PrimeraPasada && Lag > Tiempo && Lag < kCansancio26 && world_.Random(100) == 0 &&
               ContarTipo(world_, 26) < kMaxCelulas) {
      dividiendo_ = true;
      lagDivision_ = 0;
    }
  }
  if (ScreenX() < -80) Salir();
}

void TEnemigo26::EmpezarDardo() {
  double tx = 0;
  double ty = 0;
  CentroSeguido(tx, ty);
  Tiempo = world_.Random(1000) + 500;
  const auto paso = [this](double distancia) {
    // The distance is divided by 6..19, clamped to ±500 px and spread over Tiempo. At 1200 px with
    // a divisor of 10 that gives 120 px; over 1000 ms that is 0.12 px/ms at the start.
    return std::clamp(distancia / (world_.Random(14) + 6), -kTopeDardo, kTopeDardo) / Tiempo;
  };
  XX = paso(tx - XCentro());
  YY = paso(ty - YCentro());
  Lag = 0;
}

void TEnemigo26::Dividir(int e) {
  // The second half of the frames plays once, then the cell is two.
  const int mitad = Mitad();
  // Each frame of the split lasts 100 ms, and animPos holds the last frame until the time is up.
  // With Frames() 8 and Mitad() 4, the split takes 400 ms.
  const int frames = std::max(Frames() - mitad, 1);
  lagDivision_ += e;
  animStart = mitad;
  animPos = std::min(lagDivision_ / kTiempoFrameDivision, frames - 1);
  if (lagDivision_ < frames * kTiempoFrameDivision) return;
  dividiendo_ = false;
  // This cell never splits again. With animStart back at 0, it returns to the first half of its
  // frames, because animCount still holds Mitad() from the constructor.
  PrimeraPasada = false;
  animStart = 0;
  animPos = 0;
  // A client's own half stays out of the table: the host's identifiers there are the shared ones.
  auto& hija = SoltarEnemigo<TEnemigo26>(world_, Decide(), SubTipoEnemigo, DaCapsula);
  // The new cell starts half a size right and down of this one, inherits speed, shot chance and
  // followed player, and has no group.
  hija.x = x + width / 2.0;
  hija.y = y + height / 2.0;
  hija.setZ(z());
  hija.Velocidad = Velocidad;
  hija.ProbabiDisparo = ProbabiDisparo;
  hija.Grupo = 0;
  hija.SeguirA(Seguido());
}

TEnemigo28::TEnemigo28(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id,
                       std::string_view subtipo, std::uint16_t)
    : FlyingEnemy(engine, world, id, subtipo, 0, 28, {.fijo = true}) {
  // Ocupado treats another wall cell within a quarter of the width as standing on a spot. The
  // first half of the frames plays once, while the cell grows.
  MargenColision = width / 4;
  animCount = Mitad();
  animLooped = false;
}

void TEnemigo28::Preparar(const stage::TBRMEvento&) {
  // Parametro1 is the active time in seconds; the wall grows only while this is positive.
  TiempoActividad = Parametro1 * 1000;
  ZOriginal = z();
}

void TEnemigo28::Mover(int e) {
  LagZ += e;
  TiempoActividad -= e;
  if (!FinCrecimiento && animPos >= animCount - 1) Crecer();
  if (LagZ >= proximaZ_) {
    LagZ = 0;
    proximaZ_ = 200 + world_.Random(200);
    // Every 200..399 ms the depth jitters to ZOriginal - 1, ZOriginal or ZOriginal + 1.
    setZ(ZOriginal + world_.Random(3) - 1);
  }
  proximaCelda_ -= e;
  const bool enPantalla = ScreenX() > 0 && ScreenX() < 720 && ScreenY() > 0 && ScreenY() < 500;
  if (TiempoActividad > 0 && enPantalla && proximaCelda_ <= 0) {
    // The wait restarts even when Reproducir finds no room.
    proximaCelda_ = Espera();
    Reproducir();
  }
}

void TEnemigo28::Crecer() {
  // Grown: the second half of its frames loops, slower.
  FinCrecimiento = true;
  PrimeraPasada = false;
  const int mitad = Mitad();
  animStart = mitad;
  animCount = std::max(Frames() - mitad, 1);
  animPos = 0;
  animLooped = animCount > 1;
  // Divides animSpeed by 2..5.
  animSpeed /= 2 + world_.Random(4);
}

std::int32_t TEnemigo28::Espera() {
  // With Velocidad 0 the wait is 120..2504 ms, in steps of 16. Otherwise a higher Velocidad
  // shortens it: 0.25 gives 144 + 60 + 0..199, which is 204..403 ms.
  if (Velocidad == 0) return world_.Random(150) * 16 + 120;
  return world_.Random(200) + static_cast<std::int32_t>(std::lrint((0.390625 - Velocidad) * 1024)) + 60;
}

bool TEnemigo28::Ocupado(double px, double py) const {
  bool ocupado = false;
  world_.ship.enemies.ForEach([&](ship::Enemy& enemigo) {
    const auto* e = dynamic_cast<const TEnemigo28*>(&enemigo);
    // Compares top-left corners, so a spot counts as taken when a cell lies within MargenColision
    // + 1 px on both axes.
    if (e != nullptr && e != this && !e->dead() && std::abs(e->x - px) < MargenColision + 1 &&
        std::abs(e->y - py) < MargenColision + 1) {
      ocupado = true;
    }
  });
  return ocupado;
}

void TEnemigo28::Reproducir() {
  int direccion = Parametro2;
  // A Parametro2 of 1..4 fixes the side; anything else picks one at random on each attempt. Index
  // 0 of the tables is unused: 1 is the cell above, 2 right, 3 below and 4 left, each one full
  // size away.
  if (direccion < 1 || direccion > 4) direccion = world_.Random(4) + 1;
  constexpr double kDx[] = {0, 0, 1, 0, -1};
  constexpr double kDy[] = {0, -1, 0, 1, 0};
  const double px = x + kDx[direccion] * width;
  const double py = y + kDy[direccion] * height;
  if (Ocupado(px, py) || ContarTipo(world_, 28) >= kMaxCeldas) return;
  HeReproducido = true;
  // Only the deciding machine enters the new cell in the enemy table; the new cell gives no
  // capsule.
  auto& nueva = SoltarEnemigo<TEnemigo28>(world_, Decide(), SubTipoEnemigo, 0);
  nueva.x = px;
  nueva.y = py;
  nueva.ZOriginal = ZOriginal;
  nueva.setZ(ZOriginal);
  nueva.Velocidad = Velocidad;
  nueva.ProbabiDisparo = ProbabiDisparo;
  nueva.Parametro0 = Parametro0;
  nueva.Parametro1 = Parametro1;
  nueva.Parametro2 = Parametro2;
  // Copying the remaining TiempoActividad makes the whole wall stop growing at the same moment.
  nueva.TiempoActividad = TiempoActividad;
  nueva.SeguirA(Seguido());
}

}  // namespace vantrix::enemies
