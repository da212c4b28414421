#pragma once

#include "platform/sprite.h"

// `TShield`: the front shield (6 patterns per strength block) or the complete force field (10 per
// block). The ship places it and picks the block from its strength.
namespace vantrix::ship {

struct ShipWorld;

class TShield final : public platform::Sprite {
 public:
  static constexpr int kFrontStrength = 10;  // strength of a new front shield
  static constexpr int kFieldStrength = 5;  // of a new force field

  TShield(platform::SpriteEngine& engine, const ShipWorld& world, bool Completa);
  void move(double moveCount) override { animate(moveCount); }
  // Shows the block of strength `estado` (clamped to what the picture holds): the full shield at the
  // top strength, the weakest block at 1.
  void ShowStrength(int estado);

  const bool Completa;
};

}  // namespace vantrix::ship
