#pragma once

#include "enemies/flying_enemy.h"

// The walkers on floors and ceilings: `TEnemigo6` (walks, stops to fire an aimed shot) and
// `TEnemigo8` (the same, turning at walls and ledges, with its frames in two halves).
namespace vantrix::enemies {

class WalkerEnemy : public FlyingEnemy {
 public:
  WalkerEnemy(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo,
              std::string_view SubTipo, std::uint16_t Capsula, int Tipo);

  std::int16_t Paso = 0;
  bool BocaBajo = false;
  bool ADerechas = false;
  bool Disparando = false;
  bool FinDisparo = false;
  platform::SpriteHandle DisparoA;  // the ship it is firing at

 protected:
  // While firing it stands on the scenery.
  bool Fijo() const override { return Disparando; }
  // Climbs out of the ground, falls onto it, or stays; true when both probes are inside (embedded).
  bool Terreno(int e);
  // Faces the screen's inside at its edges and walks unless firing or embedded.
  void Caminar(int e, bool enterrado);
  // At random, when on screen: picks a ship, faces it and starts the firing sequence.
  void DecidirDisparo();
  // The aimed shot at DisparoA.
  void Disparar();
  // Below the screen or above it: gone.
  bool Caido() const { return ScreenY() > 500 || ScreenY() < -height - 20; }
  // The Y of its feet, and the way out of the ground (-1 up, +1 down on the ceiling).
  double Pies() const { return BocaBajo ? y : y + height; }
  double Arriba() const { return BocaBajo ? 1 : -1; }
};

class TEnemigo6 final : public WalkerEnemy {
 public:
  TEnemigo6(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo,
            std::string_view SubTipo, std::uint16_t Capsula);

 private:
  void Mover(int e) override;
  void Pasos();
};

class TEnemigo8 final : public WalkerEnemy {
 public:
  TEnemigo8(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo,
            std::string_view SubTipo, std::uint16_t Capsula);

  std::int32_t TiempoAnimacion = 10;  // ms per frame

 private:
  void Mover(int e) override;
  void Pasos();
  // A wall 10 pixels ahead or no ground 20 pixels ahead: it turns.
  void Girar();
};

}  // namespace vantrix::enemies
