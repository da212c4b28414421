#pragma once

#include "enemies/boss.h"

// `TMonstruo4`, a hunter: it closes on its ship in both axes within the view, charges at it from above
// and right, and after each burst of its mouths throws a fan of seven bullets.
namespace vantrix::enemies {

class TMonstruo4 final : public TMonstruo {
 public:
  static constexpr int kBalasAbanico = 7;

  TMonstruo4(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo, int Z,
             std::string_view SubTipo, bool FinalNivel);

  bool TengoQueDisparar = false;  // playing the throw that ends in the fan
  bool Cazando = false;
  char STipo = 'A';

 private:
  void Mover(int e) override;
  void Cazar(int e, const ship::TJugador& jugador);
  void Lanzar();
  void Abanico();
  void Cuadros(int inicio, int cuenta, bool bucle);

  bool abanicoHecho_ = false;
};

}  // namespace vantrix::enemies
