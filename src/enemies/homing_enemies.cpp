/*
 * Implements homing flight and the two fliers that use it. Volar turns the stored heading Angulo
 * towards a target at a bounded rate, moves the enemy along the reversed heading, and sets the
 * sprite rotation from it. TEnemigo1 aims at its followed player's centre. TEnemigo32 picks the
 * nearest ship again on each move and flies at it. It then removes any trailing options of local
 * players that overlap it, shortening their option lists and counts.
 */
#include "enemies/homing_enemies.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ship/option.h"
#include "ship/player_list.h"
#include "ship/player_ship.h"
#include "sound/sound.h"
#include "stage/collision.h"

namespace vantrix::enemies {

namespace {

constexpr double kGiroPorMs = 0.1;
constexpr double kGiroMinimo = 1;
constexpr double kRotacionPorGrado = 0.72;
// Margin applied on all four sides when an option is tested against the thief.
constexpr std::int16_t kMargenRobo = 10;

double Radianes(double grados) { return grados * std::numbers::pi / 180; }

// The signed difference b - a, in (-180, 180].
double Diferencia(double a, double b) {
  // fmod keeps the sign of b - a before folding: a = 350 and b = 10 give -340, which folds to 20.
  double d = std::fmod(b - a, 360.0);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

}  // namespace

void HomingEnemy::Volar(int e, double tx, double ty) {
  // atan2 runs from the target to the enemy, so this angle points away from the target; flight
  // uses Angulo + 180.
  const double objetivo = std::atan2(YCentro() - ty, XCentro() - tx) * 180 / std::numbers::pi;
  const double diferencia = Diferencia(Angulo, objetivo);
  // Within one degree the heading is left alone; otherwise it turns up to 0.1 degree per ms
  // without passing the target, e.g. e = 16 allows 1.6 degrees.
  if (std::abs(diferencia) > kGiroMinimo)
    Angulo += std::copysign(std::min(kGiroPorMs * e, std::abs(diferencia)), diferencia);
  // Adding 360 before fmod brings a heading that turned slightly negative back into [0, 360).
  Angulo = std::fmod(Angulo + 360, 360);
  x += std::cos(Radianes(Angulo + 180)) * Velocidad * e;
  y += std::sin(Radianes(Angulo + 180)) * Velocidad * e;
  angle = static_cast<int>(std::lrint(Angulo * kRotacionPorGrado));
}

TEnemigo1::TEnemigo1(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id,
                     std::string_view subtipo, std::uint16_t capsula)
    : HomingEnemy(engine, world, id, subtipo, capsula, 1, {}) {}

void TEnemigo1::Mover(int e) {
  double tx = 0;
  double ty = 0;
  CentroSeguido(tx, ty);
  Volar(e, tx, ty);
}

TEnemigo32::TEnemigo32(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id,
                       std::string_view subtipo, std::uint16_t capsula)
    : HomingEnemy(engine, world, id, subtipo, capsula, 32, {}) {
  PuedoMatar = false;
}

void TEnemigo32::Mover(int e) {
  SeguirA(nullptr);  // the nearest ship, chosen again on every move
  double tx = 0;
  double ty = 0;
  CentroSeguido(tx, ty);
  Volar(e, tx, ty);
  RobarOptions();
}

void TEnemigo32::RobarOptions() {
  constexpr stage::Margenes kMargenes{kMargenRobo, kMargenRobo, kMargenRobo, kMargenRobo};
  for (ship::TJugador* jugador : world_.ship.players.Ships()) {
    if (!jugador->Local) continue;
    // Entry 0 is the ship's own invisible nose option: only the trailing ones can be taken.
    for (std::size_t i = jugador->ListaOptions.size(); i-- > 1;) {
      ship::TOption* option = jugador->Option(i);
      double px = 0;
      double py = 0;
      if (option == nullptr || !stage::ColisionSprites(*option, {}, *this, kMargenes, px, py)) continue;
      option->kill();
      jugador->ListaOptions.erase(jugador->ListaOptions.begin() + static_cast<std::ptrdiff_t>(i));
      // Each stolen option lowers NumOption by one, but never below 0.
      jugador->NumOption = static_cast<std::int16_t>(std::max(jugador->NumOption - 1, 0));
      world_.ship.sound.ReproducirSonido("RobarOption");
      jugador->TramaArmas(false);
    }
  }
}

}  // namespace vantrix::enemies
