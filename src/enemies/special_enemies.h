#pragma once

#include "enemies/flying_enemy.h"

// `TEnemigo16`, a hatch that stops to release five pieces of debris (type 17); `TEnemigo18`, a
// patroller that runs along the screen's edges; `TEnemigo27`, an orbiter that circles and then dashes
// at a ship; `TEnemigo31`, a capsule carrier that turns into its capsule at once.
namespace vantrix::enemies {

class TEnemigo16 final : public FlyingEnemy {
 public:
  TEnemigo16(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo,
             std::string_view SubTipo, std::uint16_t Capsula);

  std::int16_t Paso = 0;  // 0 flying, 1 opening, 2 open, 3 closing

 private:
  void Mover(int e) override;
  void Soltar();
};

class TEnemigo18 final : public FlyingEnemy {
 public:
  TEnemigo18(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo,
             std::string_view SubTipo, std::uint16_t Capsula);

  std::int16_t Paso = 0;  // 0 top band leftwards, 1 left band down, 2 bottom band rightwards, 3 left

 private:
  void Mover(int e) override;
  // Scenery 10 pixels beyond its leading edge in the direction (dx, dy).
  bool Bloqueado(double dx, double dy) const;
};

class TEnemigo27 final : public FlyingEnemy {
 public:
  TEnemigo27(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo,
             std::string_view SubTipo, std::uint16_t Capsula);

  std::int16_t Paso = 0;  // 0 entering, 1 circling, 2 dashing
  double Angulo = 0;
  double DespX = 0;
  double DespY = 0;

 private:
  void Mover(int e) override;
  void Entrar(int e);
  void Girar(int e);
};

class TEnemigo31 final : public FlyingEnemy {
 public:
  TEnemigo31(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo,
             std::string_view SubTipo, std::uint16_t Capsula);

 protected:
  // The capsule shows the carrier's picture and animation, and its kind is Parametro1.
  void SoltarCapsula() override;

 private:
  void Mover(int) override { Matar(); }
};

}  // namespace vantrix::enemies
