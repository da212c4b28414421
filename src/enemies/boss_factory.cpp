#include "enemies/boss_factory.h"

#include <array>

#include "enemies/shell_boss.h"
#include "stage/stage_event.h"

namespace vantrix::enemies {

namespace {

using Creador = TEnemigo& (*)(EnemyWorld&, const stage::TBRMEvento&);

template <class T>
TEnemigo& Crear(EnemyWorld& world, const stage::TBRMEvento& evento) {
  return NuevoEnemigo<T>(world, evento.IDEnemigo, evento.ZEnemigo, evento.SubTipoEnemigo, evento.FinNivel);
}

constexpr std::array<Creador, kTiposMonstruo + 1> kMonstruos = {
    nullptr, Crear<TMonstruo1>, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr,           nullptr, nullptr, nullptr, nullptr,
};

}  // namespace

TEnemigo* CrearMonstruo(EnemyWorld& world, const stage::TBRMEvento& evento) {
  if (evento.TipoEnemigo < 1 || evento.TipoEnemigo > kTiposMonstruo) return nullptr;
  const Creador crear = kMonstruos[static_cast<std::size_t>(evento.TipoEnemigo)];
  return crear != nullptr ? &crear(world, evento) : nullptr;
}

}  // namespace vantrix::enemies
