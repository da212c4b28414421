#pragma once

#include "enemies/boss.h"

// `TMonstruo3`, a boss with swinging arms: one sprite of arms that swings back and forth over it and
// kills on contact while it lives; the boss closes on its ship inside the view.
namespace vantrix::enemies {

class TMonstruo3 final : public TMonstruo {
 public:
  static constexpr double kMaxAngulo = 255;

  TMonstruo3(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo, int Z,
             std::string_view SubTipo, bool FinalNivel);
  ~TMonstruo3() override;

  void Matar() override;

  platform::SpriteHandle Brazos;  // an enemy sprite, class "N"
  double Angulo = 0;              // the swing, 0..255

 private:
  void Mover(int e) override;
  void AplicarValores(int valor1, int) override;
  void CaerPartes(int, double) override;
  void Balancear(int e);
  void MostrarBrazos();
};

}  // namespace vantrix::enemies
