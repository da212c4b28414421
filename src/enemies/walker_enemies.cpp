/*
 * Provides shared walking for floor and ceiling enemies through WalkerEnemy. Terreno keeps the
 * feet on the scenery, Caminar turns at the screen edges, and DecidirDisparo with Disparar run a
 * stop-and-fire sequence. TEnemigo6 and TEnemigo8 both move in this order: Pasos turns the elapsed
 * Lag into steps, DecidirDisparo may start firing, then Terreno and Caminar move the walker, and
 * Caido makes it leave. BocaBajo swaps the feet line and the way out of the ground for ceiling
 * walkers. animSpeed is 0, so every frame is picked through animPos.
 */
#include "enemies/walker_enemies.h"

#include <algorithm>
#include <cmath>

#include "enemies/bullet_shots.h"
#include "ship/player_ship.h"
#include "ship/ship_sprite.h"
#include "stage/enemy_settings.h"
#include "stage/stage.h"

namespace vantrix::enemies {

namespace {

constexpr PerfilVolador kCaminante{.disparaNormal = false};
constexpr int kSondaPies = 4;
constexpr double kSubida = 1.5;
constexpr int kTiempoPaso = 200;
constexpr int kPasosAndando = 4;
constexpr int kPasoDisparo = 2;
constexpr int kInicioIzquierda = 7;
constexpr int kInicioDisparo = 4;
constexpr int kBordeGiro = 100;
constexpr double kParedDelante = 10;
constexpr double kSueloDelante = 20;

}  // namespace

WalkerEnemy::WalkerEnemy(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id,
                         std::string_view subtipo, std::uint16_t capsula, int tipo)
    : FlyingEnemy(engine, world, id, subtipo, capsula, tipo, kCaminante) {
  BocaBajo = SubtipoBocaBajo();
  animLooped = false;
  animSpeed = 0;
}

bool WalkerEnemy::Terreno(int e) {
  const double cx = XCentro();
  // Probes two points 4 px on either side of the feet line, at the centre column.
  const bool dentro = TocaEscenario(cx, Pies() + Arriba() * kSondaPies, false, false);
  const bool fuera = TocaEscenario(cx, Pies() - Arriba() * kSondaPies, false, false);
  // For example, Velocidad 0.1 and e = 20 give a 3 px correction.
  const double paso = kSubida * Velocidad * e;
  // Both points solid means the walker is embedded and climbs out; neither solid means it sinks
  // towards the ground; exactly one solid means it stays.
  if (dentro && fuera) y += Arriba() * paso;
  if (!dentro && !fuera) y -= Arriba() * paso;
  return dentro && fuera;
}

void WalkerEnemy::Caminar(int e, bool enterrado) {
  // Within 1 px of the left edge it faces right; past the right edge it faces left.
  if (ScreenX() < 1) ADerechas = true;
  if (ScreenX() + width > world_.AnchoPantalla()) ADerechas = false;
  if (!Disparando && !enterrado) x += (ADerechas ? 1 : -1) * Velocidad * e;
}

void WalkerEnemy::DecidirDisparo() {
  if (Disparando || ProbabiDisparo <= 0 || world_.Random(ProbabiDisparo) != 1) return;
  // Its left edge must lie strictly inside the screen for it to start firing.
  if (ScreenX() <= 0 || ScreenX() >= world_.AnchoPantalla()) return;
  const ship::TJugador* objetivo = ObjetivoDisparo();
  // With no target it keeps an empty handle and still goes through the firing sequence.
  DisparoA = objetivo != nullptr ? objetivo->handle() : platform::SpriteHandle{};
  if (objetivo != nullptr) ADerechas = objetivo->XCentro() > XCentro();
  Disparando = true;
  FinDisparo = false;
  // The firing sequence counts its steps from 0, with the step timer restarted.
  Paso = 0;
  Lag = 0;
}

void WalkerEnemy::Disparar() {
  DisparoRemoto = false;
  Disparado();
  LagDisparos = 0;
  // The shot's bookkeeping happens even when no bullet is made, either off screen or without a
  // map.
  const stage::TBRMMapa* mapa = world_.Mapa();
  if (mapa == nullptr || !EnPantalla()) return;
  const int v = mapa->VelocidadDisparo;
  // The speed is v / 2 plus a random share of v / 2.
  const int velocidad = world_.Random(v / 2) + v / 2;
  const int precision = world_.Random(mapa->PrecisionDisparo);
  TDisparoEnemigoNormal1::Create(world_, *this, ship::Resolve<ship::TJugador>(engine(), DisparoA), precision,
                                 velocidad);
}

TEnemigo6::TEnemigo6(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id,
                     std::string_view subtipo, std::uint16_t capsula)
    : WalkerEnemy(engine, world, id, subtipo, capsula, 6) {}

void TEnemigo6::Mover(int e) {
  Pasos();
  DecidirDisparo();
  Caminar(e, Terreno(e));
  // Walking uses frames 0..3, the left-facing frames start 7 later, and firing adds 4. For
  // example, facing left and firing at Paso 2 gives frame 13.
  animPos = std::clamp(Paso + (ADerechas ? 0 : kInicioIzquierda) + (Disparando ? kInicioDisparo : 0), 0,
                       std::max(animCount - 1, 0));
  if (Caido()) Salir();
}

void TEnemigo6::Pasos() {
  // Lag is counted by the common move, after this: the step follows the time already passed.
  while (Lag > kTiempoPaso) {
    Lag -= kTiempoPaso;
    if (!Disparando) {
      Paso = static_cast<std::int16_t>((Paso + 1) % kPasosAndando);
    } else if (!FinDisparo) {
      // Firing counts Paso 0, 1, 2; on the call where it was 2 it shoots and holds at 2, then
      // counts down to -1 and ends.
      if (Paso++ == kPasoDisparo) {
        Disparar();
        FinDisparo = true;
        Paso = kPasoDisparo;
      }
    } else if (--Paso < 0) {
      Disparando = false;
      Paso = 0;
      // It turns right near the left edge (100 px), left near the right edge, and otherwise picks
      // a side at random.
      if (ScreenX() < kBordeGiro) {
        ADerechas = true;
      } else if (ScreenX() > world_.AnchoPantalla() - kBordeGiro) {
        ADerechas = false;
      } else {
        ADerechas = world_.Random(2) == 1;
      }
    }
  }
}

TEnemigo8::TEnemigo8(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id,
                     std::string_view subtipo, std::uint16_t capsula)
    : WalkerEnemy(engine, world, id, subtipo, capsula, 8) {
  // Ten times the settings' animation speed, in ms per frame.
  if (const stage::TBRMInfoEnemy* ajustes = AjustesPropios()) {
    // For example, AnimSpeed 0.001 gives lrint(81.92) = 82 ms per frame; the result is never below
    // 1.
    TiempoAnimacion = std::max(static_cast<std::int32_t>(std::lrint(10 * ajustes->AnimSpeed * 8192)), 1);
  }
}

void TEnemigo8::Mover(int e) {
  Pasos();
  DecidirDisparo();
  const bool enterrado = Terreno(e);
  // It checks for walls and ledges only while walking and not embedded.
  if (!Disparando && !enterrado) Girar();
  Caminar(e, enterrado);
  if (Caido()) Salir();
}

void TEnemigo8::Pasos() {
  const int mitad = Mitad();
  // Walking cycles through the first Mitad() frames, and firing uses the frames after them, at
  // least one.
  const int disparo = std::max(Frames() - mitad, 1);
  while (Lag > TiempoAnimacion) {
    Lag -= TiempoAnimacion;
    if (!Disparando) {
      Paso = static_cast<std::int16_t>((Paso + 1) % mitad);
      continue;
    }
    ++Paso;
    // It shoots halfway through the firing frames. For example, Frames() 12 and Mitad() 6 give
    // disparo 6, a shot at Paso 3, and the end at 6.
    if (!FinDisparo && Paso >= disparo / 2) {
      Disparar();
      FinDisparo = true;
    }
    if (Paso >= disparo) {
      Disparando = false;
      Paso = 0;
    }
  }
  animPos = std::clamp(Paso + (Disparando ? mitad : 0), 0, std::max(animCount - 1, 0));
}

void TEnemigo8::Girar() {
  const double sentido = ADerechas ? 1 : -1;
  const double frente = ADerechas ? x + width : x;
  const bool pared = TocaEscenario(frente + sentido * kParedDelante, YCentro(), false, false);
  // The ground probe sits 20 px ahead, 4 px out of the ground side of the feet.
  const bool suelo =
      TocaEscenario(frente + sentido * kSueloDelante, Pies() - Arriba() * kSondaPies, false, false);
  if (pared || !suelo) ADerechas = !ADerechas;
}

}  // namespace vantrix::enemies
