#pragma once

#include <functional>

#include "enemies/enemy_table.h"
#include "enemies/enemy_world.h"
#include "stage/enemies.h"

namespace vantrix::stage {
class TBRMMapa;
}

// The enemy engine as the stage and the loop see it: it evaluates the enemy events of the loaded stage
// (`Eventos.Update`), creates the enemies of the stage's start, and answers whether an enemy lives.
namespace vantrix::enemies {

class EnemyEngine final : public stage::Enemies {
 public:
  // `random(n)` gives 0..n-1; the ships' world must outlive the engine, and the enemies (which leave
  // its table as they are freed) must be gone before it: clear the sprite engine first.
  EnemyEngine(ship::ShipWorld& ship, EnemyMessages& online, std::function<int(int)> random);

  void EventosEnemigos(stage::EventosMapa& eventos) override;
  void CrearEnemigosIniciales(stage::EventosMapa& eventos) override;
  bool EnemigoVivo(int id) const override;

  EnemyWorld& World() { return world_; }
  EnemyTable& Table() { return table_; }

  // Ms a left zone waits before it may create again.
  static constexpr std::int32_t kLagFueraZona = 5000;
  // The shortest time between two creations of one event.
  static constexpr std::int32_t kMinLagCreacion = 100;

 private:
  // A stage that was not seen before: the table starts from its identifiers.
  void SeguirFase();
  bool AlguienEnZona(const stage::TBRMEvento& evento, const stage::TBRMMapa& mapa) const;
  // One creation of the event as the update makes it: spread, followed ship, fresh identifier after the
  // first. False when the event cannot make an enemy (it is dropped).
  bool Crear(stage::TBRMEvento& evento, bool conservarPosicion);
  // The event is unusable on this stage: logged, and true.
  bool Descartar(const stage::TBRMEvento& evento) const;

  EnemyTable table_;
  EnemyWorld world_;
  const stage::TBRMMapa* fase_ = nullptr;
};

}  // namespace vantrix::enemies
