#pragma once

#include <cstdint>

#include "platform/sprite_handle.h"
#include "ship/probe_point.h"
#include "ship/shot.h"

// `TDisparoMissile`: falls from its option, runs along the ground it meets, and by level dies at walls
// (land missile), climbs them (hawk) or homes on the nearest installation (homing).
namespace vantrix::ship {

class Enemy;

class TDisparoMissile final : public TDisparo {
 public:
  enum Step : std::int16_t { Falling, Running, Climbing, Homing };

  TDisparoMissile(platform::SpriteEngine& engine, ShipWorld& world, TOption& Padre, const TJugador& SuperPadre);
  ~TDisparoMissile() override;
  void move(double moveCount) override;

  Enemy* BaseSigo() const;  // the installation a homing missile follows

  std::int16_t Paso = Falling;
  std::int32_t ContadorColisionDelante = 0;
  std::int32_t ContadorColisionAbajo = 0;
  double Angulo = 0;  // degrees, homing
  // The rotation kept whole (256 per turn): stepping it by a rounded amount each tick would stand still
  // at small tick lengths.
  double Rotacion = -30;

 private:
  void Fly(double moveCount, ProbePoint& a, ProbePoint& b);
  void Home(double moveCount);
  void Turn(double target, double step);
  void Touches(const ProbePoint& a, const ProbePoint& b, bool& hitA, bool& hitB);
  void Fall(double moveCount, bool hitA, bool hitB);
  void Run(double moveCount, bool hitA, bool hitB);
  void Climb(double moveCount, bool hitA, bool hitB);
  void Follow(bool hitA, bool hitB);

  const int level_;
  platform::SpriteHandle baseSigo_;
};

}  // namespace vantrix::ship
