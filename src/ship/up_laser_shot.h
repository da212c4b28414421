#pragma once

#include <cstdint>

#include "ship/shot.h"

// `TDisparoUpLaser`, a beam that rises from an option; the expanding kind also widens as it rises.
namespace vantrix::ship {

class TDisparoUpLaser final : public TDisparo {
 public:
  static constexpr std::int16_t kNormal = 1;
  static constexpr std::int16_t kExpanding = 2;

  TDisparoUpLaser(platform::SpriteEngine& engine, ShipWorld& world, TOption& Padre, const TJugador& SuperPadre,
                  std::int16_t Tipo);
  ~TDisparoUpLaser() override;
  void move(double moveCount) override;

  const std::int16_t Tipo;
  std::int16_t PotenciaRestante = 8;

 private:
  // Kept whole: widening by a rounded step each tick would stand still at small tick lengths.
  double exactWidth_;
};

}  // namespace vantrix::ship
