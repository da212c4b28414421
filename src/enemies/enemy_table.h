#pragma once

#include <cstdint>
#include <vector>

#include "platform/sprite_handle.h"

namespace vantrix::platform {
class SpriteEngine;
}

// The enemy table: from identifier (0..62499) to live enemy, as online messages and scroll stops
// address enemies; with the counters that hand out fresh identifiers and groups.
namespace vantrix::enemies {

class TEnemigo;

class EnemyTable {
 public:
  static constexpr std::int32_t kEntradas = 62500;

  explicit EnemyTable(platform::SpriteEngine& engine);

  // Enters the enemy under its IDEnemigo. An identifier out of range or held by another live enemy
  // is replaced first by the next free fresh one, so that no two live enemies share an entry.
  void Registrar(TEnemigo& enemigo);
  // Clears the enemy's entry, only when the entry is still that enemy.
  void Liberar(const TEnemigo& enemigo);
  // The live enemy entered under `id`, or null.
  TEnemigo* Enemigo(std::int32_t id) const;

  // UltimoID + 1, wrapping at 62500 (62499 gives 0). ProximoEnemigoGrupo likewise for groups.
  std::int32_t ProximoEnemigoID();
  std::int32_t ProximoEnemigoGrupo();
  // A new stage: every entry cleared, the counters from the highest identifier and group of its events.
  void Empezar(std::int32_t ultimoID, std::int32_t ultimoGrupo);

  std::int32_t UltimoID = 0;
  std::int32_t UltimoGrupo = 0;

 private:
  bool Libre(std::int32_t id, const TEnemigo& enemigo) const;

  platform::SpriteEngine& engine_;
  std::vector<platform::SpriteHandle> entradas_;
};

}  // namespace vantrix::enemies
