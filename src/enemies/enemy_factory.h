#pragma once

#include <string>

#include "enemies/enemy_world.h"

namespace vantrix::stage {
class TBRMMapa;
struct TBRMEvento;
}  // namespace vantrix::stage

// `CrearEnemigo`, the enemy factory: an enemy event (or a creation received online) turned into an
// enemy of its class and type, placed and set up as the event says.
namespace vantrix::enemies {

class TEnemigo;

// Why the event cannot make an enemy on this stage (class, subtype, type outside the stage's loaded
// families, identifier outside the table); empty when it can.
std::string MotivoEnemigoNoValido(const stage::TBRMEvento& evento, const stage::TBRMMapa& mapa);

// The enemy of the event's class and type, or null for a class or type that has no enemy (checked
// first with MotivoEnemigoNoValido). The host also tells the clients.
TEnemigo* CrearEnemigo(EnemyWorld& world, const stage::TBRMEvento& evento);

// ProbabiDisparo from the event's firing setting: 404 - 4 p, 0 (never) for p = 0 and never below 0.
std::int16_t ProbabiDisparoDeEvento(int probabilidad);

}  // namespace vantrix::enemies
