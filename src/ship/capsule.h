#pragma once

#include <cstdint>

#include "platform/sprite.h"

// `TCapsula`, a power-up capsule a dying enemy leaves. The first ship that touches it takes it; only a
// local ship gains from it (the others gain on their own machines).
namespace vantrix::ship {

struct ShipWorld;

class TCapsula final : public platform::Sprite {
 public:
  static constexpr std::int16_t kBarStep = 0;    // moves the power-up bar, 200 points
  static constexpr std::int16_t kExtraLife = 1;     // an extra life
  // Any other kind t gives t x 100 points.

  // A capsule exists only while a stage is played: null in any other game state. The creator places it
  // and may give it its own picture and kind.
  static TCapsula* Create(ShipWorld& world);
  TCapsula(platform::SpriteEngine& engine, ShipWorld& world);  // through Create

  void move(double moveCount) override;

  std::int16_t Tipo = kBarStep;

 private:
  ShipWorld& world_;
};

}  // namespace vantrix::ship
