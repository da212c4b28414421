#pragma once

#include <SDL.h>

#include "platform/sprite.h"

namespace vantrix::platform {

// A background sprite whose pattern repeats over the whole viewport, starting from
// (screenX mod patternWidth, screenY mod patternHeight).
class TiledSprite : public Sprite {
 public:
  using Sprite::Sprite;
  void draw(Canvas& canvas) override;

 protected:
  // One tile; by default the current frame with the sprite's mode and alpha.
  virtual void drawTile(Canvas& canvas, const SDL_Rect& dest);
};

}  // namespace vantrix::platform
