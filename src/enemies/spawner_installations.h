#pragma once

#include "enemies/installation.h"

// The installations that release flying enemies: `TBase1` (a hatch of risers), `TBase2` (a conveyor
// that drops missiles), `TBase13` (a nest of flies) and `TBase14` (a portal of orbiters).
namespace vantrix::enemies {

class TBase1 final : public TBase {
 public:
  static constexpr int kSueltas = 6;

  TBase1(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo, std::string_view SubTipo,
         std::uint16_t Capsula);

  std::int16_t Paso = 1;  // 1 closed, 2 opening, 3 releasing, 4 closing
  std::int16_t EnemigosSalidos = 0;
  bool Bocabajo = false;

 private:
  void Mover(int e) override;
  void Remoto() override { Soltar(); }
  void Soltar();
};

class TBase2 final : public TBase {
 public:
  TBase2(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo, std::string_view SubTipo,
         std::uint16_t Capsula);

 private:
  void Mover(int e) override;
  void Remoto() override { Soltar(); }
  void Soltar();
};

class TBase13 final : public TBase {
 public:
  TBase13(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo, std::string_view SubTipo,
          std::uint16_t Capsula);

  std::int16_t Paso = 0;
  bool Bocabajo = false;

 private:
  void Mover(int e) override;
  void Remoto() override { Soltar(); }
  void Soltar();
};

class TBase14 final : public TBase {
 public:
  static constexpr double kAlcancePortal = 700;

  TBase14(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo, std::string_view SubTipo,
          std::uint16_t Capsula);
  ~TBase14() override;

  std::int16_t Paso = 1;  // 1 resting, 2 releasing
  std::int16_t EnemigosSalidos = 0;
  bool Bocabajo = false;
  platform::SpriteHandle SpriteSaliendo;  // the glow

 private:
  void Mover(int e) override;
  void Remoto() override { Soltar(); }
  void Soltar();
  void MostrarBrillo(bool visible);
};

}  // namespace vantrix::enemies
