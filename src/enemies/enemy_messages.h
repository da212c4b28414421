#pragma once

#include <cstdint>
#include <vector>

#include "stage/stage_event.h"

namespace vantrix::enemies {

// What enemies hand to the online engine: their state messages, the stage's end, and (on the host) the
// enemies created from events so that clients create the same ones. Whether this machine is connected
// or hosting is asked of the ships' messages port.
class EnemyMessages {
 public:
  virtual ~EnemyMessages() = default;
  // An enemy state message (bytes 0..249 as laid out by TEnemigo::TramaEnemigo).
  virtual void AdjuntarTrama(const std::vector<std::uint8_t>& trama, bool primero, bool ultimo) = 0;
  // Message 105 to every machine: the stage is won.
  virtual void FinDeFase() = 0;
  // The enemy-creation message for an event the host has just turned into an enemy.
  virtual void CreacionEnemigo(const stage::TBRMEvento& evento) = 0;
};

// Offline: nothing is sent. Says once in the log that it stands in.
class NullEnemyMessages final : public EnemyMessages {
 public:
  NullEnemyMessages();
  void AdjuntarTrama(const std::vector<std::uint8_t>&, bool, bool) override {}
  void FinDeFase() override {}
  void CreacionEnemigo(const stage::TBRMEvento&) override {}
};

}  // namespace vantrix::enemies
