/*
 * Moves two kinds of ground enemy, with every vertical step multiplied by Arriba() so the same
 * code serves either ground side. TEnemigo9 jumps in an arc driven by Lag; after the top of the
 * arc, touching scenery lands it, turns it towards the followed target and may fire three bullets.
 * TEnemigo24 walks, falls onto the ground, turns at walls and screen edges, and hops when a ship
 * is behind it within reach or after a random wait. A hop follows the same arc, stretched over
 * 1536 ms.
 */
#include "enemies/jumping_enemies.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "enemies/bullet_shots.h"
#include "ship/player_ship.h"

namespace vantrix::enemies {

namespace {

constexpr int kTopeSalto = 2048;
constexpr int kCumbre = 1024;
constexpr int kEntreDisparos = 1000;
constexpr int kVelocidadBalas = 4;
constexpr int kSondaPies = 4;
constexpr int kTopeSalto24 = 1536;
constexpr int kAterrizaje = 100;
constexpr int kEsperaGiro = 2000;
constexpr double kDetras = 100;
constexpr double kCerca = 150;

// The vertical speed, as a share of the enemy's speed, `t` steps into a jump of 2048: -1 (rising) at
// first, 0 at the top (1024), +1 (falling) at the end, where it stays.
double Arco(double t) { return -std::cos(std::numbers::pi * std::min(t, 2.0 * kCumbre) / (2.0 * kCumbre)); }

}  // namespace

TEnemigo9::TEnemigo9(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id,
                     std::string_view subtipo, std::uint16_t capsula)
    : FlyingEnemy(engine, world, id, subtipo, capsula, 9,
                  {.lagEntreDisparos = 1000, .disparaNormal = false}) {}

void TEnemigo9::Mover(int e) {
  // Capped so Arco stays at full fall once past the end of the arc.
  Lag = std::min(Lag, kTopeSalto);
  x += e * Velocidad * Direccion;
  y -= Arriba() * e * Arco(Lag) * Velocidad;
  // Leaves once it is below 500 screen px.
  if (ScreenY() > 500) {
    Salir();
    return;
  }
  // A nonzero Parametro1 puts the feet at the top edge; the probe sits 4 px beyond the feet,
  // towards the ground.
  const double pies = Parametro1 != 0 ? y : y + height;
  // Contact before the top of the arc is ignored, so the ground it leaves from does not land it
  // again.
  if (Lag <= kCumbre || !TocaEscenario(XCentro(), pies - Arriba() * kSondaPies, false, false)) return;
  Lag = 0;
  double tx = 0;
  double ty = 0;
  CentroSeguido(tx, ty);
  Direccion = tx < XCentro() ? -1 : 1;
  const bool enPantalla = ScreenX() >= 0 && ScreenX() <= 720 && ScreenY() >= 0 && ScreenY() <= kAltoPantalla;
  // Fires only on landing, at most once per 1000 ms.
  if (LagDisparos > kEntreDisparos && enPantalla) Disparar();
}

void TEnemigo9::Disparar() {
  LagDisparos = 0;
  const double d = Arriba();  // away from the ground it stands on
  // Three bullets with dx -1, 0 and 1, all at speed 4.
  for (int dx = -1; dx <= 1; ++dx) {
    world_.Engine().create<TDisparoEnemigoNormal2>(world_, XCentro(), YCentro(), dx, d, kVelocidadBalas, 0,
                                                   "DisparoEnemigo");
  }
}

TEnemigo24::TEnemigo24(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id,
                       std::string_view subtipo, std::uint16_t capsula)
    : FlyingEnemy(engine, world, id, subtipo, capsula, 24, {}) {
  BocaBajo = SubtipoBocaBajo();
}

void TEnemigo24::Mover(int e) {
  LagSalto += e;
  lagGiro_ += e;
  if (Saltando) {
    Saltar(e);
  } else {
    Andar(e);
  }
  // It stays on screen: at an edge it turns back.
  if (ScreenX() < 0) ADerechas = true;
  if (ScreenX() + width > world_.AnchoPantalla()) ADerechas = false;
  // Leaving the map ends it, at a screen edge or not.
  if (FueraDelMapa()) Salir();
}

void TEnemigo24::Saltar(int e) {
  x += (ADerechas ? 1 : -1) * Velocidad * e;
  // A hop reaches its top after 768 ms and falls at full speed from 1536 ms on.
  const double t = std::min(LagSalto, kTopeSalto24) * 2.0 * kCumbre / kTopeSalto24;
  y -= Arriba() * Velocidad * e * Arco(t);
  // Contact in the first 100 ms is ignored, so the ground it hops from does not end the hop.
  if (LagSalto > kAterrizaje && TocaEscenario(XCentro(), Pies() - Arriba() * kSondaPies, true, false)) {
    Saltando = false;
    LagSalto = 0;
  }
}

void TEnemigo24::Andar(int e) {
  const bool suelo = TocaEscenario(XCentro(), Pies() - Arriba() * kSondaPies, true, false);
  if (!suelo) y -= Arriba() * Velocidad * e;  // falls onto the ground
  const double sentido = ADerechas ? 1 : -1;
  const double frente = ADerechas ? x + width : x;
  // Probes 4 px ahead of the leading edge at centre height; a wall turns it at most once every
  // 2000 ms.
  if (lagGiro_ > kEsperaGiro && TocaEscenario(frente + sentido * 4, YCentro(), true, false)) {
    ADerechas = !ADerechas;
    lagGiro_ = 0;
  }
  x += (ADerechas ? 1 : -1) * Velocidad * e;
  // Hops only from the ground.
  if (suelo && QuiereSaltar()) {
    Saltando = true;
    LagSalto = 0;
    esperaSalto_ = 4000 + world_.Random(3000);
  }
}

bool TEnemigo24::QuiereSaltar() {
  SeguirA(nullptr);  // the nearest ship
  if (const ship::TJugador* jugador = Seguido()) {
    // Positive when the ship is behind it: facing right with the ship 150 px to its left gives
    // 150, over 100, so with a vertical gap under 150 it turns and hops.
    const double detras = (jugador->XCentro() - XCentro()) * (ADerechas ? -1 : 1);
    if (detras > kDetras && std::abs(jugador->YCentro() - YCentro()) < kCerca) {
      ADerechas = jugador->XCentro() > XCentro();
      return true;
    }
  }
  // Otherwise it hops once its random wait has passed.
  return LagSalto > esperaSalto_;
}

}  // namespace vantrix::enemies
