#pragma once

#include "stage/stage_event.h"

namespace vantrix::stage {

// The seam between the stage's enemy events and the enemies: the enemy code implements it.
// Eventos.Update (zones, delays, spreads, nearest player, fresh identifiers) and the stage start's
// immediate creations call CrearEnemigo with the event as it stands at that moment; the event's class,
// type, subtype and identifier were checked when it was read.
class CreadorEnemigos {
 public:
  virtual ~CreadorEnemigos() = default;
  virtual void CrearEnemigo(const TBRMEvento& evento) = 0;
};

}  // namespace vantrix::stage
