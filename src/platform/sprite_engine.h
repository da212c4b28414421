#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/sprite.h"
#include "platform/sprite_handle.h"

namespace vantrix::platform {

class Canvas;

// Owns every sprite and runs the move and draw passes in engine order: Z ascending, ties by creation.
// Sprites created during a pass (or a sweep) join when it ends. Dead sprites stay until sweepDead().
class SpriteEngine {
 public:
  SpriteEngine(int viewWidth = 640, int viewHeight = 480);
  ~SpriteEngine();
  SpriteEngine(const SpriteEngine&) = delete;
  SpriteEngine& operator=(const SpriteEngine&) = delete;

  // Makes a sprite of type T (constructed with this engine first, then `args`) and keeps it.
  template <class T, class... Args>
  T& create(Args&&... args) {
    auto sprite = std::make_unique<T>(*this, std::forward<Args>(args)...);
    T& made = *sprite;
    adopt(std::move(sprite));
    return made;
  }

  // Moves every sprite alive at the start of the pass, once, then ends the tick's scroll delta.
  void move(double moveCount);
  // Draws the visible, living sprites; the viewport becomes the canvas's logical size.
  void draw(Canvas& canvas);
  // Removes dead sprites (their destructors run). Does nothing inside a pass; sprites created by
  // destructors join afterwards, and sprites they kill are removed in the same call.
  void sweepDead();
  // Kills every sprite and sweeps (outside a pass).
  void clear();
  // Marks every sprite of a kind dead; the next sweep removes them.
  void killKind(int kind);

  Sprite* get(SpriteHandle handle) const;
  template <class T>
  T* getAs(SpriteHandle handle) const {
    return dynamic_cast<T*>(get(handle));
  }
  std::size_t count() const { return liveCount_; }
  // Every sprite (dead ones too, until swept) in engine order, then those still joining.
  template <class F>
  void forEach(F&& visit) const {
    for (std::size_t i = 0; i < order_.size(); ++i) visit(*order_[i]);
    for (std::size_t i = 0; i < joining_.size(); ++i) visit(*joining_[i]);
  }
  template <class F>
  void forEachOfKind(int kind, F&& visit) const {
    forEach([&](Sprite& sprite) {
      if (sprite.kind == kind) visit(sprite);
    });
  }

  // The world offset: the negated camera, never positive.
  double x() const { return x_; }
  double y() const { return y_; }
  // Places the camera without counting it as scroll.
  void setPosition(double x, double y);
  // Moves the world by (-dx, -dy), clamped; what was actually applied is published as the scroll delta
  // until the end of the next move pass.
  void scroll(double dx, double dy);
  double scrollDeltaX() const { return scrollDeltaX_; }
  double scrollDeltaY() const { return scrollDeltaY_; }

  int viewWidth() const { return viewWidth_; }
  int viewHeight() const { return viewHeight_; }
  void setViewport(int width, int height);

 private:
  friend class Sprite;
  struct Slot {
    std::unique_ptr<Sprite> sprite;
    std::uint32_t generation = 1;
  };

  void adopt(std::unique_ptr<Sprite> sprite);
  std::uint64_t nextSequence() { return nextSequence_++; }
  void zChanged() { orderDirty_ = true; }
  void joinPending();
  bool takeDead();
  void killAll();

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<Sprite*> order_;    // engine order
  std::vector<Sprite*> joining_;  // created since the last join
  std::vector<Sprite*> movers_;   // reused by every move pass
  std::vector<Sprite*> merged_;   // reused by every join
  std::vector<std::unique_ptr<Sprite>> doomed_;
  std::size_t liveCount_ = 0;
  std::uint64_t nextSequence_ = 0;
  bool orderDirty_ = false;
  bool inPass_ = false;
  bool sweeping_ = false;

  double x_ = 0;
  double y_ = 0;
  double scrollDeltaX_ = 0;
  double scrollDeltaY_ = 0;
  int viewWidth_;
  int viewHeight_;
};

}  // namespace vantrix::platform
