#pragma once

#include "enemies/flying_enemy.h"

// The fliers that cross the screen: `TEnemigo2` (accelerates left, drifts towards its player),
// `TEnemigo4` (left along a sine), `TEnemigo19` (left, then steers at its player's height), and the
// formations whose last member alive leaves a capsule: `TEnemigo3` (a zigzag), `TEnemigo7` (a sine
// there and back) and `TEnemigo22` (a loop around the screen).
namespace vantrix::enemies {

// The vertical step of the sine movers: sine(L div (Parametro1 / 16 + 1)) x e / 4 over 256 steps per
// turn, L = Lag (+ 1024 when Parametro2 is set); nothing when Parametro1 is 0 or less.
double PasoSeno(std::int32_t lag, std::int32_t parametro1, std::int32_t parametro2, int e);

class TEnemigo2 final : public FlyingEnemy {
 public:
  TEnemigo2(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo,
            std::string_view SubTipo, std::uint16_t Capsula);
  double AceleracionX = 0;
  double AceleracionY = 0;

 private:
  void Mover(int e) override;
};

class TEnemigo4 final : public FlyingEnemy {
 public:
  TEnemigo4(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo,
            std::string_view SubTipo, std::uint16_t Capsula);

 private:
  void Mover(int e) override;
};

class TEnemigo19 final : public FlyingEnemy {
 public:
  TEnemigo19(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo,
             std::string_view SubTipo, std::uint16_t Capsula);

 private:
  void Mover(int e) override;
};

// A member of a formation: killing the last member alive of its group leaves one capsule.
class FormationEnemy : public FlyingEnemy {
 public:
  using FlyingEnemy::FlyingEnemy;
  void Matar() override;

  std::int16_t Paso = 0;
  bool Arriba = false;
};

class TEnemigo3 final : public FormationEnemy {
 public:
  TEnemigo3(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo,
            std::string_view SubTipo, std::uint16_t Capsula);

 private:
  void Mover(int e) override;
};

class TEnemigo7 final : public FormationEnemy {
 public:
  TEnemigo7(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo,
            std::string_view SubTipo, std::uint16_t Capsula);

 private:
  void Mover(int e) override;
};

class TEnemigo22 final : public FormationEnemy {
 public:
  TEnemigo22(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo,
             std::string_view SubTipo, std::uint16_t Capsula);
  void Preparar(const stage::TBRMEvento& evento) override;

 private:
  void Mover(int e) override;
  // The horizontal limits of the loop scale with the screen's width.
  double Escala(double x640) const { return x640 * world_.AnchoPantalla() / 640.0; }
};

}  // namespace vantrix::enemies
