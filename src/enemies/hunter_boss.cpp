/*
 * Drives a boss that pursues its ship inside the view and, once it sits more than 200 px right of
 * and 50 px above the ship, charges straight at it instead. When its shot delay runs out, Lanzar
 * fires the mouth lasers, starts the non-looping throw frames 6..9 and arms TengoQueDisparar.
 * Mover then throws the seven-bullet fan once per throw and, when the throw ends, goes back to the
 * flying or hunting loop. Where Decide is false, the boss only throws when DisparoRemoto is set.
 */
#include "enemies/hunter_boss.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "enemies/bullet_shots.h"
#include "ship/player_ship.h"
#include "ship/ship_sprite.h"

namespace vantrix::enemies {

namespace {

constexpr int kMinDecision = 4000;
constexpr int kEsperaBorde = 2500;
constexpr int kTemblor = 2000;
constexpr double kIzquierda = 100;
constexpr double kDistanciaCaza = 200;
constexpr double kAlturaCaza = 50;
constexpr double kFactorCaza = 32;
constexpr int kVelocidadAbanico = 12;
constexpr int kFramesVuelo = 6;
constexpr int kFrameAbanico = 7;
constexpr int kUltimoLanzamiento = 8;
constexpr int kFramesLanzamiento = 4;  // 6..9
constexpr int kFrameCaza = 8;
// Each entry gives a bullet's rotation and direction: all seven head left, spread symmetrically
// from up-left through straight left to down-left.
constexpr struct {
  int giro;
  double dx, dy;
} kAbanico[TMonstruo4::kBalasAbanico] = {{30, -0.5, -1},  {19, -0.7, -0.6}, {8, -0.9, -0.2}, {0, -1, 0},
                                         {-8, -0.9, 0.2}, {-19, -0.7, 0.6}, {-30, -0.5, 1}};

}  // namespace

TMonstruo4::TMonstruo4(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id, int z,
                       std::string_view subtipo, bool finalNivel)
    : TMonstruo(engine, world, id, z, subtipo, finalNivel, 4, {}), STipo(subtipo.empty() ? 'A' : subtipo[0]) {
  if (Decide()) Cuadros(0, kFramesVuelo, true);
}

// Needs at least inicio + cuenta frames, so (8, 2) needs 10. animPos is reset only when the range
// actually changes, so calling this every tick does not restart a running loop.
void TMonstruo4::Cuadros(int inicio, int cuenta, bool bucle) {
  if (Frames() < inicio + cuenta) return;  // a picture without those frames keeps its own
  if (animStart == inicio && animCount == cuenta) return;
  animStart = inicio;
  animCount = cuenta;
  animPos = 0;
  animLooped = bucle;
}

void TMonstruo4::Mover(int e) {
  if (!Decide()) {
    if (DisparoRemoto) Lanzar();
  } else {
    const ship::TJugador* jugador = Jugador();
    Perseguir(e, kMinDecision, kEsperaBorde, kIzquierda);
    // Example: boss centre (500, 100) and ship centre (250, 200) gives 500 > 450 and 100 < 150, so
    // it hunts.
    Cazando = jugador != nullptr && XCentro() > jugador->XCentro() + kDistanciaCaza &&
              YCentro() < jugador->YCentro() - kAlturaCaza;
    if (Cazando) {
      Cazar(e, *jugador);
    } else {
      x += DireccionX * Velocidad * e;
      y += DireccionY * Velocidad * e;
      // While LagMovimiento is under 2000, a random shake scaled by speed and elapsed time is
      // added to both axes.
      if (LagMovimiento < kTemblor) {
        x += (world_.Random(7) - 3) / 2.0 * Velocidad * e;
        y += (world_.Random(7) - 3) / 2.0 * Velocidad * e;
      }
    }
    if (LagDisparos > LagEntreDisparos) Lanzar();
  }
  if (TengoQueDisparar) {
    // The fan leaves on frame 7 of the throw.
    if (!abanicoHecho_ && frame() >= kFrameAbanico) Abanico();
    // The throw ends after frame 8, or at once when the picture lacks the 10 throw frames; either
    // way, the fan is thrown first if it has not been yet.
    if (frame() > kUltimoLanzamiento || Frames() < kFramesVuelo + kFramesLanzamiento) {
      if (!abanicoHecho_) Abanico();
      TengoQueDisparar = false;
    }
  }
  if (!TengoQueDisparar && Decide()) {
    if (Cazando) {
      Cuadros(kFrameCaza, 2, true);
    } else {
      Cuadros(0, kFramesVuelo, true);
    }
  }
}

// The larger axis gets 32 times the speed and the other axis a proportional share; with dx -300,
// dy 100, speed 0.01 and e 10, x moves -3.2 and y about 1.07. Zero distance returns early, before
// any division by zero.
void TMonstruo4::Cazar(int e, const ship::TJugador& jugador) {
  const double dx = jugador.XCentro() - XCentro();
  const double dy = jugador.YCentro() - YCentro();
  const double mayor = std::max(std::abs(dx), std::abs(dy));
  if (mayor == 0) return;
  const double v = kFactorCaza * Velocidad;
  x += dx * v / mayor * e;
  y += dy * v / mayor * e;
}

void TMonstruo4::Lanzar() {
  LagDisparos = 0;
  Disparado();
  DispararLasers(1, kLasers, true);
  TengoQueDisparar = true;
  abanicoHecho_ = false;
  Cuadros(kFramesVuelo, kFramesLanzamiento, false);
}

// The flag is set before the on-screen check, so a fan skipped off screen is not retried during
// the same throw.
void TMonstruo4::Abanico() {
  abanicoHecho_ = true;
  if (!EnPantallaSeguido()) return;
  const std::string grafico = std::string("Bos2_04") + STipo;
  for (const auto& bala : kAbanico) {
    auto& disparo = world_.Engine().create<TDisparoEnemigoNormal2>(world_, 0.0, 0.0, bala.dx, bala.dy,
                                                                   kVelocidadAbanico, bala.giro, grafico);
    ship::CentreOn(disparo, x + XDisparo, y + YDisparo);
  }
}

}  // namespace vantrix::enemies
