#pragma once

#include "enemies/flying_enemy.h"

// The ones fixed to the scenery that guard a place: `TEnemigo5` (a turret that looks at its player),
// `TEnemigo10` (fires beams), `TEnemigo14` (rises to its player's height, then flies off) and
// `TEnemigo25` (pops up, fires a ring of six bullets, hides again).
namespace vantrix::enemies {

class TEnemigo5 final : public FlyingEnemy {
 public:
  TEnemigo5(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo,
            std::string_view SubTipo, std::uint16_t Capsula);

 private:
  void Mover(int e) override;
};

class TEnemigo10 final : public FlyingEnemy {
 public:
  TEnemigo10(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo,
             std::string_view SubTipo, std::uint16_t Capsula);
  void Preparar(const stage::TBRMEvento& evento) override;

 private:
  bool Inerte() const override { return ScreenX() < -width; }
  void Mover(int e) override;
};

class TEnemigo14 final : public FlyingEnemy {
 public:
  TEnemigo14(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo,
             std::string_view SubTipo, std::uint16_t Capsula);
  void Preparar(const stage::TBRMEvento& evento) override;

  std::int16_t Direccion = -1;  // its creator may send it rightwards
  bool Subo = false;
  double YOrigen = 0;

 private:
  void Mover(int e) override;

  bool enHorizontal_ = false;
};

class TEnemigo25 final : public FlyingEnemy {
 public:
  TEnemigo25(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo,
             std::string_view SubTipo, std::uint16_t Capsula);
  void Preparar(const stage::TBRMEvento& evento) override;

  bool Subo = false;
  double YOrigen = 0;
  std::int16_t Paso = 0;  // 0 waiting, 1 coming out, 2 to the screen's edge, 3 back

 private:
  void Mover(int e) override;
  void Disparar();

  bool puedoMorir_;
};

}  // namespace vantrix::enemies
