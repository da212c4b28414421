#pragma once

#include <vector>

#include "enemies/installation.h"
#include "enemies/serpent_body.h"

// `TBase16`, a serpent: a head that steers towards its ship with the scroll, and a body of pieces that
// follow the path of the head, each some entries later than the one before it.
namespace vantrix::enemies {

class TBase16 final : public TBase, public SerpentBody {
 public:
  TBase16(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo, int Z, double Y, double X,
          int Separacion, int NumCuerpos, std::string_view SubTipo, std::uint16_t Capsula);
  ~TBase16() override;

  // The body explodes with it.
  void Matar() override;

  const int NumCuerpos;
  const int Separacion;

 private:
  void Mover(int e) override;
  void AplicarValoresOnline(int valor1, int) override;
  void CrearCuerpo();

  bool armado_ = false;
};

}  // namespace vantrix::enemies
