/*
 * Builds a boss from a stage event by looking up its type number in a table of creator functions.
 * Most entries forward the event's id, depth, subtype and end-of-level flag to NuevoEnemigo. Types
 * 11 and 12 have their own creators that pass extra event fields. CrearMonstruo range-checks the
 * type before it indexes the table.
 */
#include "enemies/boss_factory.h"

#include <array>

#include "enemies/fortress_boss.h"
#include "enemies/giant_boss.h"
#include "enemies/hunter_boss.h"
#include "enemies/jumper_boss.h"
#include "enemies/rising_bosses.h"
#include "enemies/serpent_boss.h"
#include "enemies/shell_boss.h"
#include "enemies/six_armed_boss.h"
#include "enemies/swinging_boss.h"
#include "enemies/two_armed_boss.h"
#include "enemies/wall_boss.h"
#include "stage/stage_event.h"

namespace vantrix::enemies {

namespace {

using Creador = TEnemigo& (*)(EnemyWorld&, const stage::TBRMEvento&);

template <class T>
TEnemigo& Crear(EnemyWorld& world, const stage::TBRMEvento& evento) {
  // Instantiated once per boss class, so every plain boss shares one signature and fits the
  // Creador table.
  return NuevoEnemigo<T>(world, evento.IDEnemigo, evento.ZEnemigo, evento.SubTipoEnemigo, evento.FinNivel);
}

// The giant's claws stand the event's parameters.
TEnemigo& CrearGigante(EnemyWorld& world, const stage::TBRMEvento& evento) {
  return NuevoEnemigo<TMonstruo11>(world, evento.IDEnemigo, evento.ZEnemigo, evento.SubTipoEnemigo, evento.FinNivel,
                                   evento.Parametro1, evento.Parametro2);
}

// The serpent takes its place and its body (length and spacing) from the event.
TEnemigo& CrearSerpiente(EnemyWorld& world, const stage::TBRMEvento& evento) {
  // The event's integer placement is converted to double for the serpent's starting position.
  return NuevoEnemigo<TMonstruo12>(world, evento.IDEnemigo, evento.ZEnemigo, evento.SubTipoEnemigo, evento.FinNivel,
                                   static_cast<double>(evento.XEnemigo), static_cast<double>(evento.YEnemigo),
                                   evento.Parametro1, evento.Parametro2);
}

// Slot 0 is empty so that TipoEnemigo indexes the table directly: 13 slots for types 1..12. The
// order must match the type numbers, so slot 7 builds TMonstruo7.
constexpr std::array<Creador, kTiposMonstruo + 1> kMonstruos = {
    nullptr,           Crear<TMonstruo1>, Crear<TMonstruo2>, Crear<TMonstruo3>,  Crear<TMonstruo4>,
    Crear<TMonstruo5>, Crear<TMonstruo6>, Crear<TMonstruo7>, Crear<TMonstruo8>,  Crear<TMonstruo9>,
    Crear<TMonstruo10>, CrearGigante,     CrearSerpiente,
};

}  // namespace

TEnemigo* CrearMonstruo(EnemyWorld& world, const stage::TBRMEvento& evento) {
  // The check keeps the index inside the table: type 0 or 13 returns null without any lookup.
  if (evento.TipoEnemigo < 1 || evento.TipoEnemigo > kTiposMonstruo) return nullptr;
  const Creador crear = kMonstruos[static_cast<std::size_t>(evento.TipoEnemigo)];
  // The creator returns a reference to the enemy the world made, and its address is handed back.
  return crear != nullptr ? &crear(world, evento) : nullptr;
}

}  // namespace vantrix::enemies
