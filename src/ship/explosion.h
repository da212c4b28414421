#pragma once

#include "ship/one_shot_sprite.h"

// `TExplosion`: every blast of the game, played once. Kind 0 is a ship's death, 1 to 4 enemy blasts
// of growing size, 5 the spark of a shot hitting something (only with both light effects on).
namespace vantrix::ship {

struct ShipWorld;

class TExplosion final : public OneShotSprite {
 public:
  static constexpr int kDeath = 0;
  static constexpr int kSpark = 5;

  // Makes an explosion of `Tipo` centred on (cx, cy) and plays its sound (kinds 1 to 4 at most once per
  // 30 ms each, kind 4 per 60 ms). Null for a kind that shows nothing: negative, above 5, or a spark
  // with the effects off.
  static TExplosion* Create(ShipWorld& world, int Tipo, double cx, double cy);
  TExplosion(platform::SpriteEngine& engine, const ShipWorld& world, int Tipo);  // through Create

  // Stays where it happened (it does not ride the scroll).
  void move(double moveCount) override { PlayOnce(moveCount); }

  bool EfectoLuces = true;
};

}  // namespace vantrix::ship
