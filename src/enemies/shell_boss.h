#pragma once

#include "enemies/boss.h"

// `TMonstruo1`, the shell: it rides up and down the view of its ship, opens and closes its shell now
// and then, and fires mouths 1..6 while closed and 7..10 while open.
namespace vantrix::enemies {

class TMonstruo1 final : public TMonstruo {
 public:
  static constexpr std::int32_t kEntreCambios = 5000;

  TMonstruo1(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo, int Z,
             std::string_view SubTipo, bool FinalNivel);

  bool Cambiando = true;
  bool Abierto = false;
  std::int32_t LagCambiar = 0;
  double VelocidadApertura = 0;  // frames per ms

 private:
  void Mover(int e) override;
  void Cambiar(int e);
  void Disparar();
};

}  // namespace vantrix::enemies
