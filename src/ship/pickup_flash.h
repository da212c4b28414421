#pragma once

#include "platform/sprite_handle.h"
#include "ship/one_shot_sprite.h"

// The flashes of a weapon taken from the power-up bar: `TCogerArma` over the ship, and `TCogerSpeed`,
// the trail left behind it by a speed-up. Each plays once and follows its ship.
namespace vantrix::ship {

struct ShipWorld;
class TJugador;

class TCogerArma final : public OneShotSprite {
 public:
  // Plays "CogerArma" and clears the ship's bar cursor and caption.
  TCogerArma(platform::SpriteEngine& engine, TJugador& jugador);
  void move(double moveCount) override;

 private:
  platform::SpriteHandle jugador_;
};

class TCogerSpeed final : public OneShotSprite {
 public:
  TCogerSpeed(platform::SpriteEngine& engine, TJugador& jugador);
  void move(double moveCount) override;

 private:
  platform::SpriteHandle jugador_;
};

}  // namespace vantrix::ship
