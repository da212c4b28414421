#pragma once

#include "enemies/flying_enemy.h"

// The homing fliers: `TEnemigo1` turns towards the player it follows; `TEnemigo32`, the option thief,
// homes on the nearest ship, never kills on contact, and takes the options that touch it.
namespace vantrix::enemies {

class HomingEnemy : public FlyingEnemy {
 public:
  using FlyingEnemy::FlyingEnemy;

  double Angulo = 0;  // degrees, from the target towards the enemy: it flies along Angulo + 180

 protected:
  // Turns towards (tx, ty) by at most 0.1 degree per ms, flies Velocidad x e, shows the heading.
  void Volar(int e, double tx, double ty);
};

class TEnemigo1 final : public HomingEnemy {
 public:
  TEnemigo1(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo,
            std::string_view SubTipo, std::uint16_t Capsula);

 private:
  void Mover(int e) override;
};

class TEnemigo32 final : public HomingEnemy {
 public:
  TEnemigo32(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo,
             std::string_view SubTipo, std::uint16_t Capsula);

 private:
  void Mover(int e) override;
  void RobarOptions();
};

}  // namespace vantrix::enemies
