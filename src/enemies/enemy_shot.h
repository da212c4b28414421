#pragma once

#include <cstdint>

#include "enemies/enemy_world.h"
#include "platform/sprite_handle.h"
#include "ship/enemy.h"
#include "stage/collision.h"

// `TDisparoEnemigo`, what every shot of an enemy shares: depth, lifetime, riding the scroll, killing
// the local ship it touches, and the scenery tests of its kinds.
namespace vantrix::enemies {

class TEnemigo;

class TDisparoEnemigo : public ship::EnemyShot {
 public:
  static constexpr int kVida = 10000;

  TDisparoEnemigo(platform::SpriteEngine& engine, EnemyWorld& world);

  // The kind's own move, then the lifetime, the scroll and the animation.
  void move(double moveCount) final;

  // The enemy that fired it, while it lives.
  TEnemigo* Padre() const;
  void SetPadre(const TEnemigo& padre);

  double XCentro() const { return x + width / 2.0; }
  double YCentro() const { return y + height / 2.0; }

  double Velocidad = 0;
  std::int16_t DesplazamientoX = 0;
  std::int16_t DesplazamientoY = 0;
  std::int32_t Lag = 0;

 protected:
  virtual void Mover(int e) = 0;

  // The local ship it touches starts dying; the shot goes on.
  void ContactoConNaves(const stage::Margenes& margenes = {});
  // Screen X below -2 x width or above 750, screen Y below -2 x height or above 500.
  bool FueraDePantalla() const;
  // The first barrier solid at the point breaks (and leaves its list unless it regenerates).
  bool RompeBarreraEn(double px, double py);
  // Every barrier solid at the point breaks; true when any did.
  bool RompeBarrerasEn(double px, double py);
  bool SolidoEn(double px, double py);
  // A ground installation that can be hit is solid at the point.
  bool BaseEn(double px, double py) const;
  // Picture `nombre` of the stage's enemy list with all its patterns, looped when it has more than one.
  void ImagenDeFase(const char* nombre);

  EnemyWorld& world_;

 private:
  platform::SpriteHandle padre_;
};

}  // namespace vantrix::enemies
