#pragma once

#include <cstdint>

#include "ship/shot.h"

// `TDisparoLaser`, one segment of a laser, meteo or screw beam. The head leaves the option's muzzle and
// each segment lays the next one behind it as it clears the muzzle, until the beam is 8, 13 or 18
// segments long; while the muzzle glows the beam bends with the option.
namespace vantrix::ship {

class TDisparoLaser final : public TDisparo {
 public:
  // Segment `NumSubLaser` (1 for the head) of a beam of kind `Tipo` (3 laser, 4 meteo, 5 screw). The
  // head counts on the option's main-weapon counter and lights the glow; the tail puts the glow out.
  TDisparoLaser(platform::SpriteEngine& engine, ShipWorld& world, TOption& Padre, const TJugador& SuperPadre,
                std::int16_t Tipo, std::int16_t NumSubLaser);
  ~TDisparoLaser() override;
  void move(double moveCount) override;

  // The beam's length for a laser level 1 to 3 (8, 13, 18).
  static std::int16_t Largo(std::int16_t Tipo);

  const std::int16_t NumSubLaser;
  bool SubLaser = false;  // has laid its follower
  const std::int16_t Tipo;

 private:
  void Advance(double moveCount);
  void LayFollower(TOption& option);
  bool HitSomething();

  const std::int16_t largoLaser_;
};

}  // namespace vantrix::ship
