#pragma once

#include <cstdint>

#include "ship/shot.h"

// `TDisparoNormal`, the double's shot: one of eight directions, fast along, slower across.
namespace vantrix::ship {

class TDisparoNormal final : public TDisparo {
 public:
  // From the option's centre; counts on its main-weapon counter.
  TDisparoNormal(platform::SpriteEngine& engine, ShipWorld& world, TOption& Padre, const TJugador& SuperPadre,
                 int DireccionX, int DireccionY);
  ~TDisparoNormal() override;
  void move(double moveCount) override;

  // The pattern block of a direction: forward, backward, up, down, up-forward, up-back, down-forward,
  // down-back are 0 to 7.
  static int Bloque(int DireccionX, int DireccionY);

  const std::int16_t DireccionX;
  const std::int16_t DireccionY;
};

}  // namespace vantrix::ship
