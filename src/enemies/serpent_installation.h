#pragma once

#include <vector>

#include "enemies/installation.h"

// `TBase16`, a serpent: a head that steers towards its ship with the scroll, and a body of pieces that
// follow the path of the head, each some entries later than the one before it.
namespace vantrix::enemies {

class TBase16 final : public TBase {
 public:
  // Body lengths and spacings come from stage files: bounded so that a stage cannot exhaust memory.
  static constexpr int kMaxCuerpos = 128;
  static constexpr int kMaxSeparacion = 1024;
  static constexpr int kLagCuerpo = 30;

  TBase16(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo, int Z, double Y, double X,
          int Separacion, int NumCuerpos, std::string_view SubTipo, std::uint16_t Capsula);
  ~TBase16() override;

  // The body explodes with it.
  void Matar() override;

  std::int32_t UltimaDireccion = 0;
  std::int32_t ContadorDireccion = 0;
  double Angulo = 270;
  std::int32_t LagCuerpo = 0;
  std::vector<platform::SpriteHandle> ListaCuerpo;  // of TPiezaBase, the tail last
  const int NumCuerpos;
  const int Separacion;

 private:
  void Mover(int e) override;
  void AplicarValoresOnline(int valor1, int) override;
  void CrearCuerpo();
  void Girar(int e);
  void MoverCuerpo();

  bool armado_ = false;
  int contraGiro_ = 0;  // turning the other way after a long turn: -1 or 1
};

}  // namespace vantrix::enemies
