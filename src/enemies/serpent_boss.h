#pragma once

#include "enemies/boss.h"
#include "enemies/serpent_body.h"

// `TMonstruo12`, the serpent that splits: a head and body like the serpent installation's. A hit that
// would bring it down while it has more than two body pieces takes the front half of its body instead,
// and the host makes a second serpent of what is left; it goes at once when beaten.
namespace vantrix::enemies {

class TMonstruo12 final : public TMonstruo, public SerpentBody {
 public:
  TMonstruo12(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo, int Z,
              std::string_view SubTipo, bool FinalNivel, double X, double Y, int NumCuerpos, int Separacion);
  ~TMonstruo12() override;

  std::int16_t Hit(ship::TJugador& Jugador, double X, std::int16_t Potencia, double Y) override;
  // The body explodes with it.
  void Matar() override;

  const int NumCuerpos;
  const int Separacion;

 private:
  void Mover(int e) override;
  void AplicarValores(int valor1, int valor2) override;
  void CrearCuerpo();
  // Sheds the front (pieces - 1) div 2 pieces; the host makes a serpent of the rest.
  void Dividir();

  bool armado_ = false;
};

}  // namespace vantrix::enemies
