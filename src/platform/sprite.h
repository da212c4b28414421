#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

#include "platform/draw_mode.h"
#include "platform/sprite_handle.h"

namespace vantrix::platform {

class Canvas;
class Picture;
class SpriteEngine;

// Anything that moves or is drawn. The engine owns every sprite (SpriteEngine::create); other lists keep
// SpriteHandles. Positions are relative to the engine's world offset.
class Sprite {
 public:
  explicit Sprite(SpriteEngine& engine);
  virtual ~Sprite() = default;
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  // Once per move pass, with the tick's milliseconds. Sprites advance their animation themselves
  // (animate) at the point their rules say.
  virtual void move(double moveCount) { (void)moveCount; }
  // Draws the current frame at the screen place (position + world offset, to the nearest pixel) with
  // the sprite's mode, alpha, angle and stretch. Plain with alpha below 255 blends.
  virtual void draw(Canvas& canvas);

  // Advances AnimPos by AnimSpeed x ms. Looped: wraps into [0, AnimCount), in either direction, after
  // holding the last frame reached for AnimPause ms. Not looped: stays within [0, AnimCount - 1].
  void animate(double ms);
  // The pattern drawn: AnimStart + trunc(AnimPos).
  int frame() const { return animStart + static_cast<int>(animPos); }

  // A dead sprite stays (and can still be found through handles) until the engine's sweep.
  void kill() { dead_ = true; }
  bool dead() const { return dead_; }
  int z() const { return z_; }
  void setZ(int z);
  std::uint64_t sequence() const { return sequence_; }  // creation order
  SpriteHandle handle() const { return handle_; }       // valid once create() has returned
  SpriteEngine& engine() const { return engine_; }

  // Sets the picture (null: draws nothing, size 0) and the size to its pattern size.
  void setPicture(std::shared_ptr<const Picture> picture);
  const Picture* picture() const { return picture_.get(); }

  int screenX() const;
  int screenY() const;

  double x = 0;
  double y = 0;
  int width = 0;
  int height = 0;
  bool visible = true;
  int animStart = 0;
  int animCount = 0;
  double animPos = 0;
  double animSpeed = 0;  // frames per millisecond
  bool animLooped = false;
  double animPause = 0;  // milliseconds
  int angle = 0;         // 256 per turn, clockwise on screen, about the centre
  int alpha = 255;
  DrawMode drawMode = DrawMode::Plain;
  bool stretch = false;  // draw to width x height instead of the pattern size
  int kind = 0;          // the game's own tag, for clearing the field by kind

 protected:
  // Draws `pattern` to `dest` with the sprite's mode, alpha and angle.
  void drawFrame(Canvas& canvas, int pattern, const SDL_Rect& dest) const;

 private:
  friend class SpriteEngine;

  SpriteEngine& engine_;
  std::shared_ptr<const Picture> picture_;
  std::uint64_t sequence_;
  SpriteHandle handle_;
  int z_ = 0;
  bool dead_ = false;
  double holdLeft_ = 0;  // what remains of the pause at the end of a loop
};

}  // namespace vantrix::platform
