#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "enemies/enemy.h"
#include "platform/picture.h"

// What the flying enemies `TEnemigo1`..`TEnemigo32` share: their picture "Enemy"NN + subtype, riding
// the scroll unless fixed to the scenery, the ways they leave the stage, the factory's aiming, and the
// scenery probes.
namespace vantrix::enemies {

// The settings a flying type gives itself in its constructor.
struct PerfilVolador {
  bool fijo = false;  // does not ride the scroll
  std::int16_t puntosToque = 0;
  std::int16_t puntosMuerte = 100;
  std::int16_t explosionToque = 1;
  std::int16_t explosionMuerte = 1;
  std::int32_t lagEntreDisparos = 2000;
  bool disparaNormal = true;
};

class FlyingEnemy : public TEnemigo {
 public:
  FlyingEnemy(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo,
              std::string_view SubTipo, std::uint16_t Capsula, int Tipo, const PerfilVolador& perfil);

  // Rides the scroll (unless fixed), the type's motion and leaving rule, then the common move.
  void move(double moveCount) final;

 protected:
  virtual void Mover(int e) = 0;
  // While true the enemy does nothing at all: no motion, time, shots or animation.
  virtual bool Inerte() const { return false; }
  // Fixed to the scenery this tick: it does not ride the scroll.
  virtual bool Fijo() const { return fijo_; }

  // Leaving rules: left edge, map bounds, screen rule. They measure left and up from the camera: an
  // enemy that rides the scroll keeps a stage X at or beyond the camera's, and one fixed to the
  // scenery is left behind by it, so a stage X would not tell that either has left.
  bool FueraPorIzquierda() const { return ScreenX() < -2.0 * width; }
  bool FueraDelMapa() const;
  bool FueraDePantalla() const;
  // (DespX, DespY) towards the followed player's centre (a random point near without one), scaled so
  // that the larger component is Velocidad.
  void ApuntarAlSeguido(double& despX, double& despY);
  // The vector (dx, dy) scaled so that its larger component is Velocidad; (-Velocidad, 0) for (0, 0).
  void Escalar(double dx, double dy, double& despX, double& despY) const;
  // Solid scenery at the point; with `barreras` unbroken barriers too, with `bases` installations too.
  bool TocaEscenario(double px, double py, bool barreras, bool bases) const;
  // The subtype walks upside down on the ceiling ("C", "D", "F", "H").
  bool SubtipoBocaBajo() const;
  // The picture's frames, and where their second half starts (types that play two sequences).
  int Frames() const { return picture() != nullptr ? picture()->patternCount() : 0; }
  int Mitad() const { return std::max(Frames() / 2, 1); }

 private:
  bool fijo_;
};

}  // namespace vantrix::enemies
