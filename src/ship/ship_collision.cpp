// `TJugador::ComprobarColision`: the ship's hit test, with the front shield in front of it and the
// force field around it taking what they can.
#include <cmath>

#include "shell/shell_state.h"
#include "ship/enemy.h"
#include "ship/player_ship.h"
#include "ship/shield.h"
#include "ship/ship_world.h"
#include "sound/sound.h"

namespace vantrix::ship {

namespace {

struct Probe {
  double dx;
  double dy;
};

// Points of the hull, tested in this order.
constexpr Probe kHullProbes[] = {{33, 15}, {12, 11}, {19, 17}, {26, 13}};
constexpr int kShieldProbes = 6;
constexpr Probe kFieldHitPoint = {33, 17};

// What a shield can stop: an enemy shot, or an enemy that collides at all.
bool ShieldMatters(const platform::Sprite& sprite) {
  if (dynamic_cast<const EnemyShot*>(&sprite) != nullptr) return true;
  const auto* enemy = dynamic_cast<const Enemy*>(&sprite);
  return enemy != nullptr && !enemy->NoColision();
}

bool RectanglesMeet(const platform::Sprite& other, const stage::Margenes& m, const platform::Sprite& shield) {
  return other.x + m.izquierda <= shield.x + shield.width && shield.x < other.x + other.width - m.derecha &&
         other.y + m.arriba <= shield.y + shield.height && shield.y < other.y + other.height - m.abajo;
}

}  // namespace

bool TJugador::ComprobarColision(platform::Sprite& sprite, const stage::Margenes& margenes) {
  if (world_.shell.EstadoJuego != shell::EstadoJuego::ejFase) return false;
  const bool shieldMatters = ShieldMatters(sprite);
  if (NumShield == 1 && shieldMatters && FrontShieldStops(sprite, margenes)) return false;
  bool hit = false;
  for (const Probe& probe : kHullProbes) {
    if (stage::ColisionPunto(sprite, std::nearbyint(x + probe.dx), std::nearbyint(y + probe.dy), margenes)) {
      hit = true;
      break;
    }
  }
  if (hit && NumShield == 2 && shieldMatters && ForceFieldStops(sprite)) return false;
  return hit;
}

// Six points down the middle of the shield; the first one inside the other sprite decides.
bool TJugador::FrontShieldStops(platform::Sprite& sprite, const stage::Margenes& margenes) {
  const TShield* shield = Shield1();
  if (shield == nullptr || !RectanglesMeet(sprite, margenes, *shield)) return false;
  const double px = std::nearbyint(shield->x + shield->width / 2.0);
  const int spacing = shield->height / 5;
  for (int k = 0; k < kShieldProbes; ++k) {
    if (!stage::ColisionPunto(sprite, px, std::nearbyint(shield->y + k * spacing), margenes)) continue;
    const double py = std::nearbyint(shield->y + 2 * spacing);
    if (auto* shot = dynamic_cast<EnemyShot*>(&sprite)) {
      Absorb(*shot);
      return true;
    }
    auto& enemy = dynamic_cast<Enemy&>(sprite);
    return enemy.ClaseEnemigo == "N" && Ram(enemy, px, py, false);
  }
  return false;
}

bool TJugador::ForceFieldStops(platform::Sprite& sprite) {
  if (auto* shot = dynamic_cast<EnemyShot*>(&sprite)) {
    Absorb(*shot);
    return true;
  }
  auto& enemy = dynamic_cast<Enemy&>(sprite);
  return enemy.ClaseEnemigo == "N" && Ram(enemy, x + kFieldHitPoint.dx, y + kFieldHitPoint.dy, true);
}

void TJugador::Absorb(EnemyShot& shot) {
  if (Local) DrainShield(shot.Potencia);
  shot.kill();
  DropSpentShields();
}

// A flying enemy runs into a shield, which hits it with all its strength and loses what the enemy
// took. The enemy dies if it can die at all or stands only one hit; the force field holds either way.
bool TJugador::Ram(Enemy& enemy, double hitX, double hitY, bool alwaysHolds) {
  if (Local) DrainShield(enemy.Hit(*this, hitX, EstadoShield, hitY));
  const bool killed = enemy.PuedoMorir || enemy.AguanteToques < 2;
  if (killed) enemy.Matar();
  DropSpentShields();
  return killed || alwaysHolds;
}

void TJugador::DrainShield(int damage) {
  EstadoShield = static_cast<std::int16_t>(EstadoShield - damage);
  TramaArmas(true);
  world_.sound.ReproducirSonido("ColisionBarrera");
}

void TJugador::DropSpentShields() {
  if (EstadoShield < 1 && NumShield != 0) SetShield(0, 0);
}

}  // namespace vantrix::ship
