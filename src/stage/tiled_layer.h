#pragma once

#include "platform/tiled_sprite.h"

namespace vantrix::stage {

// A picture repeated over the whole view that fades in and out: what background layers, star fields
// and clouds share. Opacity changes by 1/16 per millisecond.
class CapaTeselada : public platform::TiledSprite {
 public:
  using TiledSprite::TiledSprite;

  // Visible, with the opacity raised by ms/16 up to `maximo`.
  void Aparecer(double ms, double maximo);
  // The opacity lowered by ms/16; at 0 the layer becomes invisible.
  void Desvanecer(double ms);

  double Transparencia = 0;  // current opacity 0..255

 protected:
  // The animation of every frame: a looped one wraps by a true modulo, whatever the tick's length.
  void Animar(double ms);
  // Sets the picture, its frame count and whether it loops.
  void PrepararAnimacion();
};

}  // namespace vantrix::stage
