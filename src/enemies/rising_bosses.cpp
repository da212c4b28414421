/*
 * Runs the two rising bosses. Both Movers first call Cliente, which on a side where Decide() is
 * false only replays the host's volley. They then call Subir, which lifts the boss until its
 * centre passes half the view and sets Paso to 1. TMonstruo2 then shoots past a random threshold
 * and re-picks its vertical direction after a shot, on a timeout or when it leaves the view. It
 * moves once 500 ms have passed since a shot. TMonstruo10 does the same through Decidir, which may
 * instead start a horizontal run (Paso 2) handled by Correr.
 */
#include "enemies/rising_bosses.h"

#include "ship/player_ship.h"

namespace vantrix::enemies {

namespace {

constexpr double kMitadVista = 240;
constexpr int kQuietoTrasDisparo = 500;
constexpr int kAzarMovimiento = 3000;
constexpr int kMinMovimiento = 2000;
constexpr double kMargen2 = 20;
constexpr double kArriba10 = 50;
constexpr double kAbajo10 = 430;
constexpr double kBordeIzquierdo10 = 70;
constexpr int kAzarCarrera = 3;
constexpr int kAzarDisparoCarrera = 100;
constexpr int kPasosAtras = 4;

}  // namespace

// Returns true only once Paso has left 0; the step on which it arrives still returns false.
bool RisingBoss::Subir(int e) {
  if (Paso != 0) return true;
  y -= Velocidad * e;
  if (YCentro() < YScroll() + kMitadVista) {
    Paso = 1;
    Lag = 0;
    ParametroOnline1 = kValorLlegada;
  }
  return false;
}

void RisingBoss::ElegirVertical(double arriba, double abajo, double medida) {
  const ship::TJugador* jugador = Jugador();
  const double ys = YScroll();
  // The top test comes first, so near the top it goes down even when it is below its ship.
  if (medida < ys + arriba) {
    DireccionY = 1;
  } else if (medida > ys + abajo || (jugador != nullptr && YCentro() > jugador->YCentro())) {
    DireccionY = -1;
  } else {
    DireccionY = 1;
  }
}

bool RisingBoss::Cliente() {
  if (Decide()) return false;
  if (DisparoRemoto) DispararLasers();
  return true;
}

bool RisingBoss::Disparar(bool toca) {
  if (!toca) return false;
  LagDisparos = 0;
  Disparado();
  DispararLasers();
  return true;
}

TMonstruo2::TMonstruo2(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id, int z,
                       std::string_view subtipo, bool finalNivel)
    : RisingBoss(engine, world, id, z, subtipo, finalNivel, 2, {}) {}

void TMonstruo2::Mover(int e) {
  if (Cliente() || !Subir(e)) return;
  const double cy = YCentro();
  const double ys = YScroll();
  // The random wait applies only when ProbabiDisparo is positive.
  const bool dispara = Disparar(LagDisparos > ProxLagDisparo && ProbabiDisparo > 0);
  if (dispara || LagMovimiento > ProxLagMovimiento || cy < ys || cy > ys + kAltoPantalla) {
    LagMovimiento = 0;
    ProxLagMovimiento = world_.Random(kAzarMovimiento) + kMinMovimiento;
    ElegirVertical(kMargen2, kAltoPantalla - kMargen2, cy);
    // The next shot threshold is a random value up to 8 × ProbabiDisparo plus LagEntreDisparos.
    ProxLagDisparo = world_.Random(8 * ProbabiDisparo) + LagEntreDisparos;
  }
  // Holds still for 500 ms after each shot.
  if (LagDisparos > kQuietoTrasDisparo) y += DireccionY * Velocidad * e;
}

TMonstruo10::TMonstruo10(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id, int z,
                         std::string_view subtipo, bool finalNivel)
    : RisingBoss(engine, world, id, z, subtipo, finalNivel, 10, {}) {}

void TMonstruo10::Mover(int e) {
  if (Cliente() || !Subir(e)) return;
  if (Paso == 2) {
    Correr(e);
    return;
  }
  const double ys = YScroll();
  const bool dispara = Disparar(LagDisparos > ProxLagDisparo && ProbabiDisparo > 0);
  if (dispara || LagMovimiento > ProxLagMovimiento || y < ys + kArriba10 || y + height > ys + kAbajo10) Decidir();
  // It moves vertically only while Paso is still 1, since Decidir may have just started a run.
  if (Paso == 1 && LagDisparos > kQuietoTrasDisparo) y += DireccionY * Velocidad * e;
}

void TMonstruo10::Decidir() {
  LagMovimiento = 0;
  ProxLagMovimiento = world_.Random(kAzarMovimiento) + kMinMovimiento;
  ProxLagDisparo = world_.Random(8 * ProbabiDisparo) + LagEntreDisparos;
  // A roll may start a run instead. The run heads right when its centre is in the left half of the
  // view, and left otherwise.
  if (Azar(kAzarCarrera)) {
    Paso = 2;
    DireccionX = XCentro() < XScroll() + world_.AnchoPantalla() / 2.0 ? 1 : -1;
    return;
  }
  const double ys = YScroll();
  // Above the top limit it always goes down.
  if (y < ys + kArriba10) {
    DireccionY = 1;
  } else {
    ElegirVertical(kArriba10, kAbajo10 - height, y);
  }
}

void TMonstruo10::Correr(int e) {
  x += DireccionX * Velocidad * e;
  // During a run it also fires on a random roll, but only when ProbabiDisparo is at least 1.
  Disparar((LagDisparos > ProxLagDisparo || Azar(kAzarDisparoCarrera)) && ProbabiDisparo >= 1);
  const double xs = XScroll();
  const bool enBorde = x < xs + kBordeIzquierdo10 || x + width > xs + world_.AnchoPantalla();
  // The run ends on a timeout, or at an edge once 500 ms in. Stepping back four steps' worth moves
  // it back inside the bounds.
  if (LagMovimiento > ProxLagMovimiento || (enBorde && LagMovimiento > kQuietoTrasDisparo)) {
    x -= kPasosAtras * DireccionX * Velocidad * e;
    Paso = 1;
    LagMovimiento = 0;
  }
}

}  // namespace vantrix::enemies
