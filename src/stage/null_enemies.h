#pragma once

#include "stage/enemies.h"

// `NullEnemies`: stages play with their scenery and no enemy; it says once in the log that it stands
// in for the enemy engine.
namespace vantrix::stage {

class NullEnemies final : public Enemies {
 public:
  NullEnemies();
  void EventosEnemigos(EventosMapa&) override {}
  void CrearEnemigosIniciales(EventosMapa&) override {}
  bool EnemigoVivo(int) const override { return false; }
};

}  // namespace vantrix::stage
