#pragma once

#include "stage/events_file.h"

// `Enemies`: the enemies of a stage and the enemy events that create them, as the scenery and the loop
// use them. The enemy engine implements it; `NullEnemies` stands in until then.
namespace vantrix::stage {

class Enemies {
 public:
  virtual ~Enemies() = default;
  // Once per tick while the stage runs and this machine decides (offline or hosting): evaluates the
  // enemy events (zones, delays, spreads, nearest player, fresh identifiers) and creates their enemies.
  virtual void EventosEnemigos(EventosMapa& eventos) = 0;
  // At the stage's start: the enemies of events with nothing left to count (CantidadACrear 0).
  virtual void CrearEnemigosIniciales(EventosMapa& eventos) = 0;
  // The enemy with this identifier (0..62499) is alive: scroll stops wait for it.
  virtual bool EnemigoVivo(int id) const = 0;
};

}  // namespace vantrix::stage
