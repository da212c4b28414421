#pragma once

#include "enemies/flying_enemy.h"

// The ones fixed to the scenery that multiply or dart: `TEnemigo23` (a fly that darts towards its
// player), `TEnemigo26` (a cell that darts and splits) and `TEnemigo28` (a wall that grows cell by
// cell while it is active).
namespace vantrix::enemies {

// A dart: (XX, YY) per ms, speeding up for the first half of Tiempo and slowing down for the second.
class DartingEnemy : public FlyingEnemy {
 public:
  using FlyingEnemy::FlyingEnemy;

  double XX = 0;
  double YY = 0;
  std::int32_t Tiempo = 0;

 protected:
  // One step of the dart started `transcurrido` ms ago; false once it is over.
  bool Dardo(int e, std::int32_t transcurrido);
};

class TEnemigo23 final : public DartingEnemy {
 public:
  TEnemigo23(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo,
             std::string_view SubTipo, std::uint16_t Capsula);

  // Starts a dart of `tiempo` ms at (xx, yy) per ms now (a nest releases its flies already darting).
  void EmpezarDardo(double xx, double yy, std::int32_t tiempo);

 private:
  void Mover(int e) override;

  bool enDardo_ = false;
};

class TEnemigo26 final : public DartingEnemy {
 public:
  static constexpr int kMaxCelulas = 64;  // splitting stops when this many live

  TEnemigo26(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo,
             std::string_view SubTipo, std::uint16_t Capsula);

  bool PrimeraPasada = true;  // it may still split (once)

 private:
  void Mover(int e) override;
  void EmpezarDardo();
  void Dividir(int e);

  bool dividiendo_ = false;
  std::int32_t lagDivision_ = 0;
};

class TEnemigo28 final : public FlyingEnemy {
 public:
  static constexpr int kMaxCeldas = 64;  // growing stops when this many live

  TEnemigo28(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo,
             std::string_view SubTipo, std::uint16_t Capsula);
  void Preparar(const stage::TBRMEvento& evento) override;

  bool PrimeraPasada = true;  // still growing through the first half of its frames
  bool FinCrecimiento = false;
  bool HeReproducido = false;
  std::int32_t ZOriginal = 0;
  std::int32_t LagZ = 0;
  std::int32_t TiempoActividad = 0;
  std::int32_t MargenColision = 0;

 private:
  void Mover(int e) override;
  void Crecer();
  void Reproducir();
  std::int32_t Espera();
  bool Ocupado(double px, double py) const;

  std::int32_t proximaZ_ = 200;
  std::int32_t proximaCelda_ = 0;
};

// Live enemies of a flying type, for the caps on splitting and growing.
int ContarTipo(const EnemyWorld& world, int tipo);

}  // namespace vantrix::enemies
