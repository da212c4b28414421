#pragma once

#include "enemies/installation.h"

// `TBase17`, a bubble that bounces around the screen and off the scenery and bursts into four smaller
// ones ("A" into four "B", ... "C" into four "D"; "E" to "H" likewise) when it is brought down.
namespace vantrix::enemies {

class TBase17 final : public TBase {
 public:
  static constexpr int kHijas = 4;

  TBase17(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo, std::string_view SubTipo,
          std::uint16_t Capsula);

  void Preparar(const stage::TBRMEvento& evento) override;
  // A hit that brings it down bursts it first.
  std::int16_t Hit(ship::TJugador& Jugador, double X, std::int16_t Potencia, double Y) override;

  bool Explotando = false;
  double VelX = 0;
  double VelY = 0;

 private:
  void Mover(int e) override;
  void Reventar();
};

}  // namespace vantrix::enemies
