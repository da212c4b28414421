#pragma once

#include "platform/sprite.h"

namespace vantrix::ship {

// A sprite that plays its looping animation once and dies: when the position has reached the pattern
// count (a picture without patterns dies at once) or has wrapped around since the previous tick.
class OneShotSprite : public platform::Sprite {
 public:
  using Sprite::Sprite;

  double UltimoAnimPos = -1;  // the animation position of the previous tick

 protected:
  // True while the pass goes on (the animation has advanced); false once it is over (killed).
  bool PlayOnce(double ms);
};

}  // namespace vantrix::ship
