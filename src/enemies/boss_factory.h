#pragma once

#include "enemies/enemy_world.h"

namespace vantrix::stage {
struct TBRMEvento;
}

// The boss of an event's type (class "M"), made and entered in the lists; the enemy factory places
// and sets it up.
namespace vantrix::enemies {

class TEnemigo;

inline constexpr int kTiposMonstruo = 12;

// Null for a type outside 1..12.
TEnemigo* CrearMonstruo(EnemyWorld& world, const stage::TBRMEvento& evento);

}  // namespace vantrix::enemies
