/*
 * Maps enemy identifiers to sprite handles. Lookups resolve through the sprite engine, so freed or
 * dead enemies read as absent without any cleanup. Registrar settles a clash by drawing fresh
 * identifiers from the wrapping counter. Liberar clears only the enemy's own entry, and Empezar
 * clears everything for a new stage and sets both counters.
 */
#include "enemies/enemy_table.h"

#include "enemies/enemy.h"
#include "platform/sprite_engine.h"

namespace vantrix::enemies {

EnemyTable::EnemyTable(platform::SpriteEngine& engine) : engine_(engine), entradas_(kEntradas) {}

bool EnemyTable::Libre(std::int32_t id, const TEnemigo& enemigo) const {
  // An identifier out of range is never free.
  if (id < 0 || id >= kEntradas) return false;
  const TEnemigo* actual = Enemigo(id);
  // The enemy's own entry counts as free, so registering it again keeps its identifier.
  return actual == nullptr || actual == &enemigo;
}

void EnemyTable::Registrar(TEnemigo& enemigo) {
  // At most 62500 draws, one full turn of the counter, before it gives up.
  for (int intentos = 0; intentos < kEntradas && !Libre(enemigo.IDEnemigo, enemigo); ++intentos) {
    enemigo.IDEnemigo = ProximoEnemigoID();
  }
  if (!Libre(enemigo.IDEnemigo, enemigo)) return;  // every entry is held: it stays out of the table
  entradas_[static_cast<std::size_t>(enemigo.IDEnemigo)] = enemigo.handle();
}

void EnemyTable::Liberar(const TEnemigo& enemigo) {
  const std::int32_t id = enemigo.IDEnemigo;
  if (id < 0 || id >= kEntradas) return;
  platform::SpriteHandle& entrada = entradas_[static_cast<std::size_t>(id)];
  // An entry already taken over by another enemy is left as it is.
  if (entrada == enemigo.handle()) entrada = {};
}

TEnemigo* EnemyTable::Enemigo(std::int32_t id) const {
  if (id < 0 || id >= kEntradas) return nullptr;
  // Only enemies are entered, so a handle that resolves is one.
  auto* enemigo = static_cast<TEnemigo*>(engine_.get(entradas_[static_cast<std::size_t>(id)]));
  // A dead sprite reads as null, like an empty entry.
  return enemigo != nullptr && !enemigo->dead() ? enemigo : nullptr;
}

std::int32_t EnemyTable::ProximoEnemigoID() {
  // For example, 62499 wraps to 0.
  UltimoID = (UltimoID + 1) % kEntradas;
  return UltimoID;
}

std::int32_t EnemyTable::ProximoEnemigoGrupo() {
  UltimoGrupo = (UltimoGrupo + 1) % kEntradas;
  return UltimoGrupo;
}

void EnemyTable::Empezar(std::int32_t ultimoID, std::int32_t ultimoGrupo) {
  entradas_.assign(kEntradas, {});
  UltimoID = ultimoID;
  UltimoGrupo = ultimoGrupo;
}

}  // namespace vantrix::enemies
