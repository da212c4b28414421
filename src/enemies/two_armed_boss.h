#pragma once

#include <array>
#include <vector>

#include "enemies/boss.h"

// `TMonstruo7`, a two-armed boss: two arms of six pieces (the hand last) reach for the nearest ship
// like the reaching arm installation, while the boss closes on its ship inside the view.
namespace vantrix::enemies {

class TMonstruo7 final : public TMonstruo {
 public:
  static constexpr int kPiezas = 6;

  TMonstruo7(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo, int Z,
             std::string_view SubTipo, bool FinalNivel);
  ~TMonstruo7() override;

  void Matar() override;

  std::array<std::vector<platform::SpriteHandle>, 2> ListaBrazo;
  std::array<double, 2> Angulo{};
  double XAnt = 0;
  double YAnt = 0;

 private:
  void Mover(int e) override;
  void CaerPartes(int e, double caida) override;
  void Armar();
  void Anclar(int brazo, double& ax, double& ay) const;
  void MoverBrazo(int brazo, int e, double dx, double dy);
  void Quitar();

  bool armado_ = false;
};

}  // namespace vantrix::enemies
