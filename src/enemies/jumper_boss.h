#pragma once

#include "enemies/boss.h"

// `TMonstruo5`, a jumper: it walks on its ground line after its ship, jumps now and then dropping
// bouncing bombs, and fires every mouth at the pace of its event.
namespace vantrix::enemies {

class TMonstruo5 final : public TMonstruo {
 public:
  static constexpr double kGravedad = 0.00015;  // px per ms, per ms

  TMonstruo5(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo, int Z,
             std::string_view SubTipo, bool FinalNivel);

  // Its ground line is where the event puts it.
  void Preparar(const stage::TBRMEvento&) override;

  bool Saltando = false;
  bool TengoQueDisparar = false;
  double YOrigen = 0;

 private:
  void Mover(int e) override;
  void Elegir();
  void Saltar();
  void Bombas();
  void Cuadros(bool aire);

  int cuadroAnterior_ = 0;  // a client's frame of the previous move
};

}  // namespace vantrix::enemies
