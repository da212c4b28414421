#include "enemies/boss_factory.h"

#include <array>

#include "enemies/fortress_boss.h"
#include "enemies/hunter_boss.h"
#include "enemies/jumper_boss.h"
#include "enemies/rising_bosses.h"
#include "enemies/shell_boss.h"
#include "enemies/swinging_boss.h"
#include "enemies/two_armed_boss.h"
#include "enemies/wall_boss.h"
#include "stage/stage_event.h"

namespace vantrix::enemies {

namespace {

using Creador = TEnemigo& (*)(EnemyWorld&, const stage::TBRMEvento&);

template <class T>
TEnemigo& Crear(EnemyWorld& world, const stage::TBRMEvento& evento) {
  return NuevoEnemigo<T>(world, evento.IDEnemigo, evento.ZEnemigo, evento.SubTipoEnemigo, evento.FinNivel);
}

constexpr std::array<Creador, kTiposMonstruo + 1> kMonstruos = {
    nullptr, Crear<TMonstruo1>, Crear<TMonstruo2>, Crear<TMonstruo3>, Crear<TMonstruo4>, Crear<TMonstruo5>, Crear<TMonstruo6>,
    Crear<TMonstruo7>, nullptr, Crear<TMonstruo9>, Crear<TMonstruo10>, nullptr, nullptr,
};

}  // namespace

TEnemigo* CrearMonstruo(EnemyWorld& world, const stage::TBRMEvento& evento) {
  if (evento.TipoEnemigo < 1 || evento.TipoEnemigo > kTiposMonstruo) return nullptr;
  const Creador crear = kMonstruos[static_cast<std::size_t>(evento.TipoEnemigo)];
  return crear != nullptr ? &crear(world, evento) : nullptr;
}

}  // namespace vantrix::enemies
