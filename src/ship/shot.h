#pragma once

#include <string_view>

#include "platform/sprite.h"
#include "platform/sprite_handle.h"

// `TDisparo`, a shot of a player's ship, fired by one of its options. Every shot rides the scroll and
// keeps its option and ship by handle: when the option goes (its ship died) the shot flies on, and
// what it would give back to the option's counters goes nowhere.
namespace vantrix::ship {

struct ShipWorld;
class TJugador;
class TOption;

class TDisparo : public platform::Sprite {
 public:
  TDisparo(platform::SpriteEngine& engine, ShipWorld& world, const TOption& Padre, const TJugador& SuperPadre);

  TOption* Padre() const;
  TJugador* SuperPadre() const;

 protected:
  // Dies in play: hitting something leaves a spark when both light effects are on (never for a ripple).
  // Shots freed any other way leave nothing.
  void Die();
  // The shot's sound, for the local ship's shots only, at most once per 30 ms for all shots together.
  void PlayShotSound(std::string_view sound) const;
  // Additive with the light effects on.
  void DrawAsLight();

  ShipWorld& world_;
  bool leavesSpark_ = true;

 private:
  platform::SpriteHandle padre_;
  platform::SpriteHandle superPadre_;
};

}  // namespace vantrix::ship
