#pragma once

#include <cstdint>

#include "ship/shot.h"

// `TDisparoRipple`, a ring that grows as it flies and spends its power on what it passes through.
namespace vantrix::ship {

class TDisparoRipple final : public TDisparo {
 public:
  TDisparoRipple(platform::SpriteEngine& engine, ShipWorld& world, TOption& Padre, const TJugador& SuperPadre);
  ~TDisparoRipple() override;
  void move(double moveCount) override;

  std::int16_t PotenciaRestante;

 private:
  // One row of the ring, probed on enemies, barriers and ground. False once the ripple is spent.
  bool ProbeRow(TJugador* ship, int row, double halfStepX, double halfStepY);
  void Spend(double hitX, double hitY);
};

}  // namespace vantrix::ship
