/*
 * Turns a stage event into an installation by indexing a table of creators with the event's type.
 * Index 0 is null so that each index equals its type. Type 16, the serpent, has its own creator
 * that passes body settings from the event. CrearBase rejects types outside 1..19 before indexing.
 */
#include "enemies/installation_factory.h"

#include <array>

#include "enemies/arm_installations.h"
#include "enemies/bubble_installation.h"
#include "enemies/cannon_installation.h"
#include "enemies/column_installations.h"
#include "enemies/floater_installation.h"
#include "enemies/mouth_installations.h"
#include "enemies/plain_installations.h"
#include "enemies/serpent_installation.h"
#include "enemies/spawner_installations.h"
#include "stage/stage_event.h"

namespace vantrix::enemies {

namespace {

using Creador = TEnemigo& (*)(EnemyWorld&, const stage::TBRMEvento&);

template <class T>
TEnemigo& Crear(EnemyWorld& world, const stage::TBRMEvento& evento) {
  // Passes only the event's identifier, subtype and capsule.
  return NuevoEnemigo<T>(world, evento.IDEnemigo, evento.SubTipoEnemigo, evento.DaCapsula);
}

// The serpent takes its body from the event: Parametro1 pieces, Parametro2 entries apart.
TEnemigo& CrearSerpiente(EnemyWorld& world, const stage::TBRMEvento& evento) {
  // Passes the event's Y before X and Parametro2 before Parametro1, in that order.
  return NuevoEnemigo<TBase16>(world, evento.IDEnemigo, evento.ZEnemigo, static_cast<double>(evento.YEnemigo),
                               static_cast<double>(evento.XEnemigo), evento.Parametro2, evento.Parametro1,
                               evento.SubTipoEnemigo, evento.DaCapsula);
}

// One slot more than kTiposBase, so that the slot for type 19 exists.
constexpr std::array<Creador, kTiposBase + 1> kBases = {
    nullptr,         Crear<TBase1>,  Crear<TBase2>,  Crear<TBase3>,  Crear<TBase4>,  Crear<TBase5>,
    Crear<TBase6>,   Crear<TBase7>,  Crear<TBase8>,  Crear<TBase9>,  Crear<TBase10>, Crear<TBase11>,
    Crear<TBase12>,  Crear<TBase13>, Crear<TBase14>, Crear<TBase15>, CrearSerpiente, Crear<TBase17>,
    Crear<TBase18>,  Crear<TBase19>,
};

}  // namespace

TEnemigo* CrearBase(EnemyWorld& world, const stage::TBRMEvento& evento) {
  if (evento.TipoEnemigo < 1 || evento.TipoEnemigo > kTiposBase) return nullptr;
  return &kBases[static_cast<std::size_t>(evento.TipoEnemigo)](world, evento);
}

}  // namespace vantrix::enemies
