#pragma once

#include "enemies/installation.h"

// `TBase7`, a pop-up cannon: it waits unhurt until a ship comes near, rises (or drops) out of its
// hiding place, then opens every 2.5 s, when it can be hit, and fires a ring of eight bullets.
namespace vantrix::enemies {

class TBase7 final : public TBase {
 public:
  static constexpr int kCiclo = 2500;
  static constexpr int kApertura = 2000;
  static constexpr int kDisparo = 2250;

  TBase7(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo, std::string_view SubTipo,
         std::uint16_t Capsula);

  std::int16_t Pos = 0;  // 0 hidden, 1 coming out, 2 firing
  bool YaHeDisparado = false;
  bool Subo = false;
  std::int32_t YOriginal = 0;

 private:
  void Mover(int e) override;
  void AplicarValoresOnline(int valor1, int valor2) override;
  void Remoto() override { Anillo(); }
  void Decidir(int e);
  void Abrir(bool abierto);
  void Anillo();
};

}  // namespace vantrix::enemies
