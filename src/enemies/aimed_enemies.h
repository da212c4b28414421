#pragma once

#include "enemies/flying_enemy.h"

// The fliers that go straight by (DespX, DespY) per ms, aimed by the factory: `TEnemigo11` (a dart),
// `TEnemigo12` (hatches first), `TEnemigo15` (a missile that bursts on the scenery), `TEnemigo17`
// (spinning debris), `TEnemigo29` (a mine that sticks) and `TEnemigo30` (a missile that bursts into
// four bullets when shot on screen).
namespace vantrix::enemies {

class AimedEnemy : public FlyingEnemy {
 public:
  using FlyingEnemy::FlyingEnemy;
  void Preparar(const stage::TBRMEvento& evento) override;

  double DespX = 0;
  double DespY = 0;

 protected:
  void Avanzar(int e) {
    x += e * DespX;
    y += e * DespY;
  }
};

class TEnemigo11 final : public AimedEnemy {
 public:
  TEnemigo11(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo,
             std::string_view SubTipo, std::uint16_t Capsula);

 private:
  void Mover(int e) override;
};

class TEnemigo12 final : public AimedEnemy {
 public:
  TEnemigo12(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo,
             std::string_view SubTipo, std::uint16_t Capsula);

  std::int16_t Paso = 1;  // 1 hatching, 2 flying

 private:
  void Mover(int e) override;
  void Eclosionar();

  bool noColision_;
  bool puedoMorir_;
  bool puedoMatar_;
  double velocidadAnim_;
};

class TEnemigo15 final : public AimedEnemy {
 public:
  TEnemigo15(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo,
             std::string_view SubTipo, std::uint16_t Capsula);

 private:
  void Mover(int e) override;
};

class TEnemigo17 final : public AimedEnemy {
 public:
  TEnemigo17(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo,
             std::string_view SubTipo, std::uint16_t Capsula);

 private:
  void Mover(int e) override;

  double giro_ = 0;
};

class TEnemigo29 final : public AimedEnemy {
 public:
  TEnemigo29(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo,
             std::string_view SubTipo, std::uint16_t Capsula);
  void Preparar(const stage::TBRMEvento& evento) override;

  bool EstoyPegado = false;
  platform::SpriteHandle PegadoA;  // the installation it sticks to
  double DiferenciaY = 0;

 private:
  void Mover(int e) override;
};

class TEnemigo30 final : public AimedEnemy {
 public:
  TEnemigo30(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo,
             std::string_view SubTipo, std::uint16_t Capsula);
  // Shot down on screen, it bursts into four bullets.
  void Matar() override;

 private:
  void Mover(int e) override;
};

}  // namespace vantrix::enemies
