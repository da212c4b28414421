#pragma once

#include "enemies/installation.h"

// The installations that open a mouth to fire: `TBase3` (missiles), `TBase4` (missiles and a rising
// beam) and `TBase6` (a skeleton that rises from the ground, bites, sinks when beaten and rises again).
// 3 and 4 stay as wrecks; 6 revives.
namespace vantrix::enemies {

class MouthInstallation : public TBase {
 public:
  MouthInstallation(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo,
                    std::string_view SubTipo, std::uint16_t Capsula, int Tipo);

  std::int32_t BocaAbierta = 0;  // ms the mouth stays open
  bool ADerechas = false;
  bool Bocabajo = false;

  // Stays as a wreck that can no longer be hurt.
  void Matar() override;

 protected:
  // The mouth rule with `cerrado` and `abierto` as its frames: it opens by chance, fires missiles while
  // more than 300 ms remain open, and can be hit only while open.
  void Boca(int e, int cerrado, int abierto);
  void Remoto() override { Misil(); }
  // A missile at the nearest ship; the skeleton never aims with a zero component.
  void Misil();
  virtual bool SinCeros() const { return false; }
  // The wreck's frame, once dead.
  void Restos();
};

class TBase3 final : public MouthInstallation {
 public:
  TBase3(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo, std::string_view SubTipo,
         std::uint16_t Capsula);

 private:
  void Mover(int e) override;
};

class TBase4 final : public MouthInstallation {
 public:
  static constexpr int kPotenciaLaser = 10;
  static constexpr int kVelocidadLaser = 10;

  TBase4(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo, std::string_view SubTipo,
         std::uint16_t Capsula);

  bool DispararLaser = false;  // the host fired: the client fires on its next move

 private:
  void Mover(int e) override;
  void AplicarValoresOnline(int valor1, int) override;
  void Laser();
};

class TBase6 final : public MouthInstallation {
 public:
  TBase6(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo, std::string_view SubTipo,
         std::uint16_t Capsula);
  ~TBase6() override;

  // Sinks instead of dying: the capsule only the first time.
  void Matar() override;

  std::int16_t Pos = 0;  // 0 hidden, 1 rising, 2 active, 3 sinking
  platform::SpriteHandle Humo;
  double UltimoAnimPos = 0;

 private:
  void Mover(int e) override;
  void AplicarValoresOnline(int valor1, int) override;
  bool SinCeros() const override { return true; }
  void Paso(int e);
  void PonerHumo(bool visible);
};

}  // namespace vantrix::enemies
