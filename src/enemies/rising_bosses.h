#pragma once

#include "enemies/boss.h"

// The bosses that rise from below the screen into the view of their ship: `TMonstruo2`, a gunship
// that then moves up and down firing every mouth, and `TMonstruo10`, a charger that also runs across
// the view.
namespace vantrix::enemies {

class RisingBoss : public TMonstruo {
 public:
  static constexpr double kInicioY = 700;
  static constexpr int kValorLlegada = 7;

  using TMonstruo::TMonstruo;

  // It starts below the screen whatever the event says.
  void Preparar(const stage::TBRMEvento&) override { y = kInicioY; }

  std::int16_t Paso = 0;  // 0 rising

 protected:
  // Rises until its centre is above the middle of the view; there the shell's wait starts again.
  // False while it is still rising.
  bool Subir(int e);
  // Picks up or down: down near the top, up near the bottom or below its ship.
  void ElegirVertical(double arriba, double abajo, double medida);
  // A client fires when the host says so.
  bool Cliente();
  // Fires every mouth when `toca`; says whether it did.
  bool Disparar(bool toca);
};

class TMonstruo2 final : public RisingBoss {
 public:
  TMonstruo2(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo, int Z,
             std::string_view SubTipo, bool FinalNivel);

 private:
  void Mover(int e) override;
};

class TMonstruo10 final : public RisingBoss {
 public:
  TMonstruo10(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo, int Z,
              std::string_view SubTipo, bool FinalNivel);

 private:
  void Mover(int e) override;
  void Decidir();
  void Correr(int e);
};

}  // namespace vantrix::enemies
