/*
 * Implements a sprite's picture, frame animation and drawing. Screen positions add the engine's
 * world offset to the sprite's position, and z changes are reported to the engine through
 * zChanged.
 */
#include "platform/sprite.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas.h"
#include "platform/picture.h"
#include "platform/sprite_engine.h"

namespace vantrix::platform {

// The sequence number taken here breaks z ties in the engine's order.
Sprite::Sprite(SpriteEngine& engine) : engine_(engine), sequence_(engine.nextSequence()) {}

void Sprite::setZ(int z) {
  if (z == z_) return;
  z_ = z;
  engine_.zChanged();
}

void Sprite::setPicture(std::shared_ptr<const Picture> picture) {
  picture_ = std::move(picture);
  width = picture_ ? picture_->patternWidth() : 0;
  height = picture_ ? picture_->patternHeight() : 0;
}

int Sprite::screenX() const { return static_cast<int>(std::lrint(engine_.x() + x)); }
int Sprite::screenY() const { return static_cast<int>(std::lrint(engine_.y() + y)); }

void Sprite::animate(double ms) {
  if (animCount <= 0) return;
  const double count = animCount;
  if (holdLeft_ > 0) {
    holdLeft_ -= ms;
    if (holdLeft_ > 0) return;
    holdLeft_ = 0;
    // After a pause, forward play restarts at 0. Backward play restarts just below count, which
    // truncates to the last frame: with count 4, it restarts at 3.999… and draws frame 3.
    animPos = animSpeed >= 0 ? 0.0 : std::nextafter(count, 0.0);
    return;
  }
  animPos += animSpeed * ms;
  if (!animLooped) {
    // With count 4, a position of 5.2 stops at 3.
    animPos = std::clamp(animPos, 0.0, count - 1);
    return;
  }
  if (animPos >= 0 && animPos < count) return;
  if (animPause > 0) {
    animPos = animPos >= count ? count - 1 : 0.0;  // the frame the loop ended on
    holdLeft_ = animPause;
    return;
  }
  // Example with count 4: 5.5 wraps to 1.5, and -0.5 gives fmod -0.5, which becomes 3.5.
  animPos = std::fmod(animPos, count);
  if (animPos < 0) animPos += count;
  if (animPos >= count) animPos = 0;  // a tiny negative rounds up to count
}

void Sprite::draw(Canvas& canvas) {
  if (!picture_) return;
  const SDL_Rect dest{screenX(), screenY(), stretch ? width : picture_->patternWidth(),
                      stretch ? height : picture_->patternHeight()};
  const bool offView = dest.x >= engine_.viewWidth() || dest.y >= engine_.viewHeight() ||
                       dest.x + dest.w <= 0 || dest.y + dest.h <= 0;
  // Off-view sprites are skipped only when their angle is a whole number of turns, since a rotated
  // sprite may still reach into the view.
  if (offView && (angle & 255) == 0) return;
  drawFrame(canvas, frame(), dest);
}

void Sprite::drawFrame(Canvas& canvas, int pattern, const SDL_Rect& dest) const {
  if (!picture_) return;
  const DrawMode mode = drawMode == DrawMode::Plain && alpha < 255 ? DrawMode::Blend : drawMode;
  canvas.drawTo(*picture_, pattern, dest, mode, alpha, angle);
}

}  // namespace vantrix::platform
