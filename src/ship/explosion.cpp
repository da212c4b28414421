/*
 * Creates blasts from a fixed table of kinds, each giving a picture, an animation speed, an alpha
 * and a depth, and plays their sounds. Create rejects out-of-range kinds, and sparks without the
 * effects, before the constructor indexes the table, so the table is read only with kinds 0 to 5.
 * The sounds of kinds 1 to 4 are paced by counters kept in the shell state, one per kind.
 */
#include "ship/explosion.h"

#include <array>
#include <cstdint>
#include <string>

#include "shell/shell_state.h"
#include "shell/sprite_kinds.h"
#include "ship/ship_sprite.h"
#include "ship/ship_world.h"
#include "sound/sound.h"

namespace vantrix::ship {

namespace {

struct ExplosionKind {
  const char* imagen;
  double velocidad;  // patterns per ms
  int alpha;
  int z;
};

constexpr std::array<ExplosionKind, 6> kKinds = {{
    {"ExplosionMuerte", 1 / 81.92, 255, 14},
    {"Explosion1", 1 / 81.92, 255, 14},
    {"Explosion2", 1 / 81.92, 255, 14},
    {"Explosion3", 1 / 128.0, 255, 14},
    {"Explosion4", 1 / 128.0, 255, 14},
    {"ChoqueDisparo", 1 / 32.0, 100, 0},
}};

// The pacing counter of a blast kind's sound and how long it must have rested.
std::int64_t* PacingCounter(shell::ShellState& shell, int tipo) {
  switch (tipo) {
    case 1:
      return &shell.LagSonidoExplosion1;
    case 2:
      return &shell.LagSonidoExplosion2;
    case 3:
      return &shell.LagSonidoExplosion3;
    case 4:
      return &shell.LagSonidoExplosion4;
    default:
      return nullptr;
  }
}

void PlaySound(ShipWorld& world, int tipo) {
  if (tipo == TExplosion::kDeath) {
    world.sound.ReproducirSonido("Muerte");
    return;
  }
  std::int64_t* contador = PacingCounter(world.shell, tipo);
  // The death sound is not paced; the spark, which has no counter, plays no sound.
  if (contador == nullptr) return;
  const int reposo = tipo == 4 ? 60 : 30;
  // The counter must exceed the rest: at 31 the sound plays and the counter restarts from 0, while
  // at 30 it stays silent.
  if (*contador <= reposo) return;
  *contador = 0;
  world.sound.ReproducirSonido("Explosion" + std::to_string(tipo));
}

}  // namespace

TExplosion* TExplosion::Create(ShipWorld& world, int tipo, double cx, double cy) {
  if (tipo < 0 || tipo > kSpark) return nullptr;
  if (tipo == kSpark && !(world.Lights() && world.settings.Transparencias)) return nullptr;
  auto& explosion = world.engine.create<TExplosion>(world, tipo);
  // Centred after creation, once the constructor has set the picture and so the size.
  CentreOn(explosion, cx, cy);
  PlaySound(world, tipo);
  return &explosion;
}

TExplosion::TExplosion(platform::SpriteEngine& engine, const ShipWorld& world, int tipo) : OneShotSprite(engine) {
  const ExplosionKind& datos = kKinds[static_cast<std::size_t>(tipo)];
  kind = shell::tsExplosion;
  SetImage(*this, world.images, datos.imagen);
  animLooped = true;
  animSpeed = datos.velocidad;
  alpha = datos.alpha;
  setZ(datos.z);
  drawMode = EfectoLuces && world.Lights() ? platform::DrawMode::Add : platform::DrawMode::Plain;
}

}  // namespace vantrix::ship
