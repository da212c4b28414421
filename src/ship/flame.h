#pragma once

#include "platform/sprite.h"

// `TLlama`, the engine flame behind a ship: its width follows the scroll speed and the tilt.
namespace vantrix::ship {

struct ShipWorld;

class TLlama final : public platform::Sprite {
 public:
  TLlama(platform::SpriteEngine& engine, const ShipWorld& world);
  void move(double moveCount) override { animate(moveCount); }
  // max(1, ancho), drawn stretched to it.
  void SetFlameWidth(int ancho);
};

}  // namespace vantrix::ship
