/*
 * Ends a one-pass animation by comparing the animation position with the one saved on the previous
 * tick.
 */
#include "ship/one_shot_sprite.h"

namespace vantrix::ship {

bool OneShotSprite::PlayOnce(double ms) {
  if (animPos >= animCount || animPos < UltimoAnimPos) {
    kill();
    return false;
  }
  UltimoAnimPos = animPos;
  animate(ms);
  return true;
}

}  // namespace vantrix::ship
