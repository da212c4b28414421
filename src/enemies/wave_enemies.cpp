/*
 * Runs flying enemies that each move by a fixed pattern over the elapsed ms e. PasoSeno provides
 * the shared sine-wave vertical step for TEnemigo4 and TEnemigo7. FormationEnemy::Matar makes the
 * last living member of a Grupo drop the capsule. TEnemigo3 and TEnemigo22 follow routes as state
 * machines, where Paso advances when a screen coordinate passes a threshold.
 */
#include "enemies/wave_enemies.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ship/player_ship.h"

namespace vantrix::enemies {

namespace {

constexpr int kPasosPorVuelta = 256;
constexpr double kLimiteAceleracionX = 2;

}  // namespace

double PasoSeno(std::int32_t lag, std::int32_t parametro1, std::int32_t parametro2, int e) {
  // A Parametro1 of 0 or below means a flat path.
  if (parametro1 <= 0) return 0;
  // A nonzero Parametro2 shifts the phase by 1024 ms.
  const std::int32_t l = lag + (parametro2 != 0 ? 1024 : 0);
  // For example, parametro1 32 gives divisor lrint(3) = 3, so the phase advances one step every 3
  // ms and completes a wave in 256 * 3 = 768 ms.
  const auto divisor = static_cast<std::int32_t>(std::lrint(parametro1 / 16.0 + 1));
  const std::int32_t k = l / std::max(divisor, 1);
  // The step per move peaks at e / 4 px, for example 5 px at e = 20.
  return std::sin(2 * std::numbers::pi * (k % kPasosPorVuelta) / kPasosPorVuelta) * e / 4.0;
}

TEnemigo2::TEnemigo2(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id,
                     std::string_view subtipo, std::uint16_t capsula)
    : FlyingEnemy(engine, world, id, subtipo, capsula, 2, {}) {}

void TEnemigo2::Mover(int e) {
  // Horizontal speed builds by e / 2048 per move up to twice Velocidad.
  AceleracionX = std::min(AceleracionX + e / 2048.0, kLimiteAceleracionX);
  x -= e * Velocidad * AceleracionX;
  double tx = 0;
  double ty = 0;
  CentroSeguido(tx, ty);
  // The vertical speed accumulates towards the target's height instead of being set directly.
  AceleracionY += (ty > YCentro() ? 1 : -1) * e * Velocidad / 1024;
  y += e * AceleracionY;
  if (FueraPorIzquierda()) Salir();
}

TEnemigo4::TEnemigo4(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id,
                     std::string_view subtipo, std::uint16_t capsula)
    : FlyingEnemy(engine, world, id, subtipo, capsula, 4, {}) {}

void TEnemigo4::Mover(int e) {
  x -= e * Velocidad;
  y += PasoSeno(Lag, Parametro1, Parametro2, e);
  if (FueraPorIzquierda()) Salir();
}

TEnemigo19::TEnemigo19(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id,
                       std::string_view subtipo, std::uint16_t capsula)
    : FlyingEnemy(engine, world, id, subtipo, capsula, 19, {}) {}

void TEnemigo19::Mover(int e) {
  // Distance to the player's height: how fast it steers and how far it tilts.
  struct Tramo {
    long hasta;
    double factor;
    int giro;
  };
  // The first band whose hasta exceeds d applies. For example, d = 70 matches hasta 100, giving
  // half speed and angle -15, while d = -120 matches hasta -100, giving full speed upwards and
  // angle 30.
  constexpr Tramo kTramos[] = {{-100, -1, 30}, {-50, -0.5, 15}, {0, -0.25, 0},
                               {50, 0.25, 0},  {100, 0.5, -15}, {501, 1, -30}};
  x -= e * Velocidad;
  // It steers only once it is left of screen x 580.
  if (ScreenX() < 580) {
    double tx = 0;
    double ty = 0;
    CentroSeguido(tx, ty);
    const long d = std::lrint(ty - YCentro());
    // A d of 0 or beyond 500 px leaves y and angle unchanged.
    if (d != 0 && std::abs(d) <= 500) {
      for (const Tramo& tramo : kTramos) {
        if (d >= tramo.hasta) continue;
        y += tramo.factor * Velocidad * e;
        angle = tramo.giro;
        break;
      }
    }
  }
  if (ScreenX() < -width) Salir();
}

void FormationEnemy::Matar() {
  // A kill that is already under way takes the plain path with no capsule check.
  if (dead() || HeMuerto) {
    TEnemigo::Matar();
    return;
  }
  bool otro = false;
  world_.ship.enemies.ForEach([&](ship::Enemy& enemigo) {
    const auto* e = dynamic_cast<const TEnemigo*>(&enemigo);
    // It looks for any other living member of the same Grupo.
    if (e != nullptr && e != this && e->Grupo == Grupo && !e->HeMuerto && !e->dead()) otro = true;
  });
  // Only the group's last survivor releases the capsule.
  if (!otro) {
    DaCapsula = 0;
    SoltarCapsula();
  }
  TEnemigo::Matar();
}

TEnemigo3::TEnemigo3(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id,
                     std::string_view subtipo, std::uint16_t capsula)
    : FormationEnemy(engine, world, id, subtipo, capsula, 3, {}) {
  // A random starting frame keeps the members out of step.
  animPos = world.Random(animCount);
}

void TEnemigo3::Mover(int e) {
  const double paso = e * Velocidad;
  const auto fueraDeBanda = [this] { return ScreenY() < 10 || ScreenY() > 440; };
  switch (Paso) {
    case 0:
      x -= paso;
      if (ScreenX() < 320) {
        Arriba = ScreenY() > 240;
        Paso = 1;
      }
      break;
    case 1:
    case 3:
      // Away from the middle: down-right from the lower half, up-right from the upper one.
      x += paso;
      y += Arriba ? paso : -paso;
      // Stage 1 ends past x 530 and stage 3 past 420, or either ends when it leaves the band
      // 10..440.
      if (ScreenX() > (Paso == 1 ? 530 : 420) || fueraDeBanda()) ++Paso;
      break;
    case 2:
      x -= paso;
      if (ScreenX() < 280) Paso = 3;
      break;
    default:
      x -= paso;
      break;
  }
  if (FueraPorIzquierda()) Salir();
}

TEnemigo7::TEnemigo7(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id,
                     std::string_view subtipo, std::uint16_t capsula)
    : FormationEnemy(engine, world, id, subtipo, capsula, 7, {}) {}

void TEnemigo7::Mover(int e) {
  // It turns around once it is off the left edge and leaves past x 750.
  if (Paso == 0 && ScreenX() < 0) Paso = 1;
  x += (Paso == 0 ? -1 : 1) * e * Velocidad;
  y += PasoSeno(Lag, Parametro1, Parametro2, e);
  if (ScreenX() > 750) Salir();
}

TEnemigo22::TEnemigo22(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id,
                       std::string_view subtipo, std::uint16_t capsula)
    : FormationEnemy(engine, world, id, subtipo, capsula, 22, {}) {}

// Arriba is set when it starts in the upper half, which decides the side the loop runs on.
void TEnemigo22::Preparar(const stage::TBRMEvento&) { Arriba = ScreenY() < kAltoPantalla / 2.0; }

void TEnemigo22::Mover(int e) {
  const double paso = e * Velocidad;
  const double sx = ScreenX();
  const double sy = ScreenY();
  const double bajando = Arriba ? paso : -paso;  // towards the other half of the screen
  switch (Paso) {
    case 0: {
      const double altura = (Arriba ? 50 : 430 - height) - engine().y();
      x -= paso;
      // On the way in, y approaches altura by at most one step per move.
      y += std::clamp(altura - y, -paso, paso);
      // The route runs left along its band, then diagonally to the left edge, then vertically past
      // the middle, then diagonally back and straight right. It then runs diagonally back towards
      // its half, vertically, diagonally left, and finally straight left until it is off the
      // screen.
      if (sx < 100) Paso = 1;
      break;
    }
    case 1:
      x -= paso;
      y += bajando;
      if (sx < 20) Paso = 2;
      break;
    case 2:
      y += bajando;
      if (Arriba ? sy > 310 - height : sy < 170) Paso = 3;
      break;
    case 3:
      x += paso;
      y += bajando;
      if (sx > 100) Paso = 4;
      break;
    case 4:
      x += paso;
      if (sx > Escala(540) - width) Paso = 5;
      break;
    case 5:
      x += paso;
      y -= bajando;
      if (sx > Escala(620) - width) Paso = 6;
      break;
    case 6:
      y -= bajando;
      if (Arriba ? sy < 210 : sy > 270 - height) Paso = 7;
      break;
    case 7:
      x -= paso;
      y -= bajando;
      if (sx < Escala(540) - width) Paso = 8;
      break;
    default:
      x -= paso;
      if (ScreenX() < -width) Salir();
      break;
  }
}

}  // namespace vantrix::enemies
