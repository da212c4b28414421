#pragma once

#include "enemies/flying_enemy.h"

// The jumpers: `TEnemigo9` bounds along the ground towards its player and fires three bullets as it
// lands; `TEnemigo24` walks and hops over ships that pass it.
namespace vantrix::enemies {

class TEnemigo9 final : public FlyingEnemy {
 public:
  TEnemigo9(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo,
            std::string_view SubTipo, std::uint16_t Capsula);

  std::int16_t Direccion = -1;

 private:
  void Mover(int e) override;
  void Disparar();
  double Arriba() const { return Parametro1 != 0 ? 1 : -1; }  // the way off the ground
};

class TEnemigo24 final : public FlyingEnemy {
 public:
  TEnemigo24(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo,
             std::string_view SubTipo, std::uint16_t Capsula);

  bool ADerechas = false;
  bool BocaBajo = false;
  bool Saltando = false;
  std::int32_t LagSalto = 0;

 private:
  void Mover(int e) override;
  void Saltar(int e);
  void Andar(int e);
  bool QuiereSaltar();
  double Pies() const { return BocaBajo ? y : y + height; }
  double Arriba() const { return BocaBajo ? 1 : -1; }

  std::int32_t esperaSalto_ = 4000;
  std::int32_t lagGiro_ = 0;
};

}  // namespace vantrix::enemies
