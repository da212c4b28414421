#pragma once

#include <cstdint>
#include <vector>

#include "platform/sprite_engine.h"

// `SerpentBody`, what the serpent installation (`TBase16`) and the serpent boss (`TMonstruo12`) share:
// a head that turns towards its ship and unwinds a turn held too long, and body pieces that replay the
// head's path from their queues of positions, each some entries later than the one before it.
namespace vantrix::enemies {

class TPiezaBase;

class SerpentBody {
 public:
  // Body lengths and spacings come from stage files: bounded so that a stage cannot exhaust memory.
  static constexpr int kMaxCuerpos = 128;
  static constexpr int kMaxSeparacion = 1024;
  static constexpr int kLagCuerpo = 30;
  static constexpr double kRotacionPorGrado = 0.72;

  std::int32_t UltimaDireccion = 0;
  std::int32_t ContadorDireccion = 0;
  double Angulo = 270;
  std::int32_t LagCuerpo = 0;
  std::vector<platform::SpriteHandle> ListaCuerpo;  // of TPiezaBase, the tail last

 protected:
  // When it decides (the host, or alone), the head turns towards (tx, ty) and moves e x `velocidad`
  // along Angulo + 180 degrees; it shows its heading either way.
  void Serpentear(platform::Sprite& cabeza, int e, double velocidad, bool decide, double tx, double ty);
  // A new piece waits `separacion` + 1 entries where it stands before it follows the head.
  static void LlenarCola(TPiezaBase& pieza, int separacion);
  // Every 30 ms each piece takes the head's entry (screen centre and rotation) and moves to its oldest.
  void SeguirCabeza(const platform::Sprite& cabeza, int e);
  // The pieces ride the scroll between entries.
  void ArrastrarCuerpo(platform::SpriteEngine& engine) const;
  // The live pieces of the body.
  int PiezasVivas(platform::SpriteEngine& engine) const;

 private:
  // Turns Angulo towards the ship, `diferencia` degrees away (signed), by the serpents' rule.
  void Girar(int e, double diferencia);

  int contraGiro_ = 0;  // turning the other way after a long turn: -1 or 1
};

}  // namespace vantrix::enemies
