#pragma once

#include "enemies/enemy_world.h"

namespace vantrix::stage {
struct TBRMEvento;
}

// The installation of an event's type (class "B", types 1..19), made and entered in the lists; the
// enemy factory places and sets it up.
namespace vantrix::enemies {

class TEnemigo;

inline constexpr int kTiposBase = 19;

// Null for a type outside 1..19.
TEnemigo* CrearBase(EnemyWorld& world, const stage::TBRMEvento& evento);

}  // namespace vantrix::enemies
