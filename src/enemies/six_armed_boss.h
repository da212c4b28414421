#pragma once

#include <array>
#include <vector>

#include "enemies/boss.h"

// `TMonstruo8`, the six-armed boss: six arms of nine pieces reach for targets around its body that
// change every 0.1..1.1 s (which keeps its shell shut for good). Each arm has a joint that can be shot
// and a tip that fires; an arm that loses a piece goes whole, and the boss is beaten with its last arm.
namespace vantrix::enemies {

class TMonstruo8 final : public TMonstruo {
 public:
  static constexpr int kBrazos = 6;
  static constexpr int kPiezas = 9;
  static constexpr int kArticulacion = 4;

  TMonstruo8(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo, int Z,
             std::string_view SubTipo, bool FinalNivel);
  ~TMonstruo8() override;

  void Matar() override;

  // Arms 1..6: 1 upper left, 2 top centre, 3 upper right, 4 lower right, 5 bottom centre, 6 lower left.
  std::array<std::vector<platform::SpriteHandle>, kBrazos + 1> ListaBrazo;
  std::array<double, kBrazos + 1> Angulo{};
  std::array<double, kBrazos + 1> X{};  // each arm's target
  std::array<double, kBrazos + 1> Y{};
  std::array<bool, kBrazos + 1> MatarBrazo{};
  std::array<bool, kBrazos + 1> BrazoPerdido{};
  double XAnt = 0;
  double YAnt = 0;

 private:
  void Mover(int e) override;
  void AplicarValores(int valor1, int valor2) override;
  void CaerPartes(int e, double caida) override;
  void Armar();
  void Anclar(int brazo, double& ax, double& ay) const;
  void NuevosObjetivos();
  void MoverBrazo(int brazo, int e, double dx, double dy);
  // The bits 2^(i + 1) of the arms lost this move; every lost arm's bits go in ParametroOnline2.
  int Revisar();
  void Quitar();

  bool armado_ = false;
};

}  // namespace vantrix::enemies
