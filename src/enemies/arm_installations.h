#pragma once

#include <vector>

#include "enemies/installation.h"

// The arms: `TBase9`, a chain of five pieces (the installation is the middle one) that reaches for the
// nearest ship with a shooting tip; `TBase10`, eight pieces that sweep up and down to its left. Their
// pieces explode with them.
namespace vantrix::enemies {

class ArmInstallation : public TBase {
 public:
  using TBase::TBase;
  ~ArmInstallation() override;

  // Every piece explodes with it.
  void Matar() override;

  std::vector<platform::SpriteHandle> ListaBrazo;

 protected:
  // The pieces are made on the first move, where the factory placed the installation; the
  // installation itself stands in the chain at `propia` (none when out of range).
  void Armar(int piezas, const TPiezaBase::Perfil& perfil, const TPiezaBase::Perfil& punta, std::size_t propia);
  platform::Sprite* Pieza(std::size_t i) const { return engine().get(ListaBrazo[i]); }
};

class TBase9 final : public ArmInstallation {
 public:
  static constexpr int kPiezas = 5;
  static constexpr std::size_t kPropia = 2;  // the installation's own place in the chain

  TBase9(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo, std::string_view SubTipo,
         std::uint16_t Capsula);

  double Angulo = 0;

 private:
  void Mover(int e) override;
};

class TBase10 final : public ArmInstallation {
 public:
  static constexpr int kPiezas = 8;
  static constexpr double kBarrido = 200;

  TBase10(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo, std::string_view SubTipo,
          std::uint16_t Capsula);

  double YSigo = 0;
  std::int32_t Direccion = 1;

 private:
  void Mover(int e) override;
  void AplicarValoresOnline(int valor1, int) override;
  bool empezado_ = false;
};

}  // namespace vantrix::enemies
