/*
 * Runs TMonstruo6, a wall boss that does nothing until CoreBloqueado clears. Despertar then wakes
 * it once, with blasts at mouths 1..3 and a looping animation over its frames after the first.
 * After waking, an instance for which Decide() is true fires on a timer scaled by ProbabiDisparo;
 * other instances fire when DisparoRemoto is set.
 */
#include "enemies/wall_boss.h"

#include <algorithm>

#include "enemies/aimed_enemies.h"
#include "enemies/installation.h"
#include "ship/explosion.h"
#include "ship/ship_sprite.h"

namespace vantrix::enemies {

namespace {

constexpr int kExplosionDespertar = 4;
constexpr int kMisiles = 6;

}  // namespace

TMonstruo6::TMonstruo6(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id, int z,
                       std::string_view subtipo, bool finalNivel)
    : TMonstruo(engine, world, id, z, subtipo, finalNivel, 6, {.caeAlMorir = false}), AnimSpeed(animSpeed) {
  animSpeed = 0;
  animLooped = false;
}

void TMonstruo6::Mover(int) {
  if (!Desbloqueado) {
    if (!CoreBloqueado) Despertar();
    return;
  }
  // For example, ProbabiDisparo 50 gives a volley every 400 ms of LagDisparos while the boss stays
  // on screen; 0 never fires.
  if (Decide() ? LagDisparos > 8 * ProbabiDisparo && ProbabiDisparo > 0 && EnPantallaSeguido() : DisparoRemoto)
    Disparar();
}

void TMonstruo6::Despertar() {
  Desbloqueado = true;
  for (int m = 1; m <= 3; ++m) {
    const stage::TBRMInfoLaser& boca = Lasers[static_cast<std::size_t>(m)];
    ship::TExplosion::Create(world_.ship, kExplosionDespertar, x + boca.X, y + boca.Y);
  }
  animStart = 1;
  // Skips frame 0 and loops only if more than one frame remains.
  animCount = std::max(Frames() - 1, 1);
  animPos = 0;
  animLooped = animCount > 1;
  // Only an instance for which Decide() is true animates the wake-up.
  if (Decide()) animSpeed = AnimSpeed;
}

void TMonstruo6::Disparar() {
  LagDisparos = 0;
  Disparado();
  // Beam mouths are 7 through kLasers; mouths 1..6 release missiles below.
  for (int m = 7; m <= kLasers; ++m) DispararLaser(m, false);
  const double v = 3 * Velocidad;
  for (int m = 1; m <= kMisiles; ++m) {
    const stage::TBRMInfoLaser& boca = Lasers[static_cast<std::size_t>(m)];
    // Disabled mouths release nothing.
    if (!boca.Enabled) continue;
    auto& misil = SoltarEnemigo<TEnemigo15>(world_, Decide(), "A", 0);
    ship::CentreOn(misil, x + boca.X, y + boca.Y);
    misil.setZ(z());
    misil.Velocidad = v;
    misil.DespX = -v;
    // Mouths 1 and 4, 2 and 5, and 3 and 6 share a vertical spread, set by (m - 1) % 3.
    switch ((m - 1) % 3) {
      case 0:
        misil.DespY = v * (20 - world_.Random(20)) / 16;
        break;
      case 1:
        misil.DespY = v * (world_.Random(20) - 20) / 16;
        break;
      default:
        misil.DespY = (world_.Random(15) - 7) * v / 16;
        break;
    }
  }
}

}  // namespace vantrix::enemies
