#pragma once

#include "enemies/flying_enemy.h"

// The thrown ones, launched by (VelX, VelY) drawn at creation: `TEnemigo13` (a bomb that falls and
// bursts on the scenery), `TEnemigo21` (bounces off what is above it, bursts on what is below) and
// `TEnemigo20` (bounces up and down between floor and ceiling).
namespace vantrix::enemies {

// A bomb under gravity; upside down (`BocaBajo`) it falls upwards.
class BombEnemy : public FlyingEnemy {
 public:
  using FlyingEnemy::FlyingEnemy;

  double VelX = 0;
  double VelY = 0;
  bool BocaBajo = false;

 protected:
  // One step of flight: X by VelX, Y against VelY (with it upside down), gravity on VelY.
  void Caer(int e);
  double Sentido() const { return BocaBajo ? 1 : -1; }
};

class TEnemigo13 final : public BombEnemy {
 public:
  TEnemigo13(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo,
             std::string_view SubTipo, std::uint16_t Capsula);
  void Preparar(const stage::TBRMEvento& evento) override;

 private:
  void Mover(int e) override;
};

class TEnemigo21 final : public BombEnemy {
 public:
  TEnemigo21(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo,
             std::string_view SubTipo, std::uint16_t Capsula);
  void Preparar(const stage::TBRMEvento& evento) override;

 private:
  void Mover(int e) override;
};

class TEnemigo20 final : public FlyingEnemy {
 public:
  TEnemigo20(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo,
             std::string_view SubTipo, std::uint16_t Capsula);
  void Preparar(const stage::TBRMEvento& evento) override;

  double VelX = 0;
  double VelY = 0;

 private:
  void Mover(int e) override;
};

}  // namespace vantrix::enemies
