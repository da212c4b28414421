#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/sprite.h"
#include "platform/sprite_handle.h"
#include "ship/probe_point.h"
#include "stage/collision.h"

namespace vantrix::platform {
class SpriteEngine;
}

namespace vantrix::ship {

class TJugador;

// What every enemy (`TEnemigo`: flying enemies, installations, bosses) shows the ships and their
// shots. The enemy classes derive from it; whoever makes one enters it in ListaEnemigos (installations
// also in ListaBases) right after the engine's create() has returned, since a sprite has its handle
// only from then on, and the enemy leaves the lists when it is freed.
class Enemy : public platform::Sprite, public stage::FormaColision {
 public:
  explicit Enemy(platform::SpriteEngine& engine) : Sprite(engine) {}

  // A shot of `Jugador`'s ship, or the ship's shield, hits at stage point (X, Y) with `Potencia`. Returns
  // the power the enemy used up (a shot with power left goes on with the rest).
  virtual std::int16_t Hit(TJugador& Jugador, double X, std::int16_t Potencia, double Y) = 0;
  // The enemy dies: explosion, capsule, the stage's end when it was the last end-of-stage enemy.
  virtual void Matar() = 0;

  bool NoColision() const override { return noColision_; }
  void SetNoColision(bool noColision) { noColision_ = noColision; }

  double XCentro() const { return x + width / 2.0; }
  double YCentro() const { return y + height / 2.0; }
  // The centre of the hit box inside the picture (installations and bosses), in stage coordinates.
  double XCentroColision() const { return x + (ColisionX1 + ColisionX2) / 2.0; }
  double YCentroColision() const { return y + (ColisionY1 + ColisionY2) / 2.0; }

  std::string ClaseEnemigo = "N";  // "N" flying, "B" installation, "M" boss
  bool PuedoMorir = true;
  std::int16_t AguanteToques = 1;
  bool HeMuerto = false;
  std::int32_t ColisionX1 = 0;
  std::int32_t ColisionX2 = 0;
  std::int32_t ColisionY1 = 0;
  std::int32_t ColisionY2 = 0;

 private:
  bool noColision_ = false;
};

// What a ship's shields know of an enemy shot (`TDisparoEnemigo`): the damage it does to a shield.
class EnemyShot : public platform::Sprite {
 public:
  explicit EnemyShot(platform::SpriteEngine& engine) : Sprite(engine) {}
  std::int16_t Potencia = 1;
};

// ListaEnemigos and ListaBases: the live enemies in the order they were made, by handle, so that an
// entry never dangles. A killed enemy stays in the list (and can still be hit in that tick) until
// it is freed.
class EnemyList {
 public:
  explicit EnemyList(platform::SpriteEngine& engine) : engine_(engine) {}

  void Add(Enemy& enemy) { handles_.push_back(enemy.handle()); }
  void Remove(const Enemy& enemy);
  // The entries as the field clearing empties them.
  std::vector<platform::SpriteHandle>& Handles() { return handles_; }

  // Every enemy still in the engine, in list order.
  template <class F>
  void ForEach(F&& visit) const {
    for (std::size_t i = 0; i < handles_.size(); ++i) {
      if (Enemy* enemy = At(i)) visit(*enemy);
    }
  }
  // The first enemy that can be hit whose picture is solid at one of the points; `hit` receives the
  // first such point.
  Enemy* FirstAt(std::initializer_list<ProbePoint> points, ProbePoint& hit) const;
  // The first enemy that can be hit overlapping `sprite` pixel-exactly; (x, y) receives the point.
  Enemy* FirstTouching(const platform::Sprite& sprite, double& x, double& y) const;

 private:
  Enemy* At(std::size_t index) const;

  platform::SpriteEngine& engine_;
  std::vector<platform::SpriteHandle> handles_;
};

}  // namespace vantrix::ship
