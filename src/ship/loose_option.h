#pragma once

#include "platform/sprite.h"

// `TOptionSuelto`, an option a dying ship leaves behind. The first ship in play that touches it takes
// it; a local one gains an option while it has fewer than the most allowed.
namespace vantrix::ship {

struct ShipWorld;

class TOptionSuelto final : public platform::Sprite {
 public:
  // Only while a stage is played: null in any other game state.
  static TOptionSuelto* Create(ShipWorld& world, double x, double y);
  TOptionSuelto(platform::SpriteEngine& engine, ShipWorld& world);  // through Create

  void move(double moveCount) override;

 private:
  ShipWorld& world_;
};

}  // namespace vantrix::ship
