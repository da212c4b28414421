#pragma once

#include <string_view>

#include "enemies/enemy_shot.h"

namespace vantrix::ship {
class TJugador;
}

// The bullets of enemies: `TDisparoEnemigoNormal1`, aimed at a player, and `TDisparoEnemigoNormal2`,
// flying in a given direction with a given picture.
namespace vantrix::enemies {

// A bullet flies straight by (IncX, IncY) per ms, leaves with the screen, and ends on the scenery at
// its centre once it has flown long enough: barriers (breaking one) and ground, then installations.
class BulletShot : public TDisparoEnemigo {
 public:
  double IncX = 0;
  double IncY = 0;

 protected:
  // Barriers and ground stop it once Lag exceeds `esperaEscenario`, installations after `esperaBases`.
  BulletShot(platform::SpriteEngine& engine, EnemyWorld& world, int esperaEscenario, int esperaBases);

 private:
  void Mover(int e) override;

  int esperaEscenario_;
  int esperaBases_;
};

class TDisparoEnemigoNormal1 final : public BulletShot {
 public:
  // Fired from `Desde`'s shot origin at `Hasta` (may be none) with spread `Precision` and speed setting
  // `velocidad`. Null, and no shot, when the aim has no direction.
  static TDisparoEnemigoNormal1* Create(EnemyWorld& world, const TEnemigo& Desde, const ship::TJugador* Hasta,
                                        int Precision, int velocidad);
  TDisparoEnemigoNormal1(platform::SpriteEngine& engine, EnemyWorld& world, double IncX, double IncY);
};

class TDisparoEnemigoNormal2 final : public BulletShot {
 public:
  // Picture `Grafico` from the main list, else the stage's enemy list. A direction of (0, 0) becomes
  // one of the four diagonals at random; the direction is not normalised. `Angulo` is the sprite's
  // rotation.
  TDisparoEnemigoNormal2(platform::SpriteEngine& engine, EnemyWorld& world, double posX, double posY,
                         double incX, double incY, int velocidad, int Angulo, std::string_view Grafico);
};

// The speed of a bullet in pixels per ms from the speed setting.
inline double VelocidadBala(int velocidad) { return (velocidad + 10) / 128.0; }

}  // namespace vantrix::enemies
