/*
 * Owns sprites in slots addressed by generation-checked handles. It runs move and draw passes over
 * one list sorted by z, then by creation order. New sprites wait in joining_ until joinPending
 * merges them in, so a pass never sees its list change, and killed sprites stay until sweepDead
 * removes them. inPass_ and sweeping_ make move, draw and sweepDead return at once when re-entered
 * from a sprite.
 */
#include "platform/sprite_engine.h"

#include <algorithm>
#include <iterator>

#include "platform/canvas.h"

namespace vantrix::platform {
namespace {

bool inEngineOrder(const Sprite* a, const Sprite* b) {
  return a->z() != b->z() ? a->z() < b->z() : a->sequence() < b->sequence();
}

// Raises a flag for the length of a pass, even when a sprite throws.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};

}  // namespace

SpriteEngine::SpriteEngine(int viewWidth, int viewHeight) : viewWidth_(viewWidth), viewHeight_(viewHeight) {}

SpriteEngine::~SpriteEngine() {
  // Destructors may kill other sprites or make new ones: repeat until none is left.
  inPass_ = false;
  while (liveCount_ > 0) {
    killAll();
    sweepDead();
  }
}

// Reuses the most recently freed slot, if there is one. That slot's generation was advanced when
// it was freed, so handles to the old occupant no longer match.
void SpriteEngine::adopt(std::unique_ptr<Sprite> sprite) {
  std::uint32_t index;
  if (freeSlots_.empty()) {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  } else {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  }
  Slot& slot = slots_[index];
  sprite->handle_ = SpriteHandle{index, slot.generation};
  joining_.push_back(sprite.get());
  slot.sprite = std::move(sprite);
  ++liveCount_;
}

void SpriteEngine::joinPending() {
  if (joining_.empty() && !orderDirty_) return;
  // When orderDirty_ is set, the whole list is re-sorted. Otherwise only the newcomers are sorted
  // and then merged in linear time.
  if (orderDirty_) {
    order_.insert(order_.end(), joining_.begin(), joining_.end());
    std::sort(order_.begin(), order_.end(), inEngineOrder);
    orderDirty_ = false;
  } else {
    std::sort(joining_.begin(), joining_.end(), inEngineOrder);
    merged_.clear();
    std::merge(order_.begin(), order_.end(), joining_.begin(), joining_.end(), std::back_inserter(merged_),
               inEngineOrder);
    order_.swap(merged_);
  }
  joining_.clear();
}

void SpriteEngine::move(double moveCount) {
  if (inPass_) return;
  joinPending();
  // The movers are fixed before the pass. Sprites killed during it still get their move call, and
  // sprites created during it wait in joining_.
  movers_.clear();
  for (Sprite* sprite : order_) {
    if (!sprite->dead()) movers_.push_back(sprite);
  }
  {
    FlagScope pass(inPass_);
    for (Sprite* sprite : movers_) sprite->move(moveCount);
  }
  // Scroll deltas summed by scroll() up to the end of this pass start again from zero.
  scrollDeltaX_ = 0;
  scrollDeltaY_ = 0;
  joinPending();
}

void SpriteEngine::draw(Canvas& canvas) {
  if (inPass_) return;
  // The view size is taken from the canvas every frame, and Sprite::draw uses it to skip sprites
  // outside the view.
  setViewport(canvas.logicalWidth(), canvas.logicalHeight());
  joinPending();
  FlagScope pass(inPass_);
  for (Sprite* sprite : order_) {
    if (sprite->visible && !sprite->dead()) sprite->draw(canvas);
  }
}

bool SpriteEngine::takeDead() {
  joinPending();
  for (Sprite* sprite : order_) {
    if (!sprite->dead()) continue;
    Slot& slot = slots_[sprite->handle_.slot];
    // Sprites go to doomed_ instead of being destroyed here, so no destructor runs while order_ is
    // being walked.
    doomed_.push_back(std::move(slot.sprite));
    // The freed slot's generation is advanced, skipping 0 on wrap-around, so stale handles miss.
    if (++slot.generation == 0) slot.generation = 1;
    freeSlots_.push_back(sprite->handle_.slot);
    --liveCount_;
  }
  if (doomed_.empty()) return false;
  std::erase_if(order_, [](const Sprite* sprite) { return sprite->dead(); });
  return true;
}

void SpriteEngine::sweepDead() {
  if (inPass_ || sweeping_) return;
  FlagScope sweep(sweeping_);
  // The engine's books are settled before any destructor runs, so hooks see removed sprites as gone.
  while (takeDead()) doomed_.clear();
  // Sprites created by destructors during the sweep join the order before it returns.
  joinPending();
}

void SpriteEngine::killAll() {
  forEach([](Sprite& sprite) { sprite.kill(); });
}

void SpriteEngine::clear() {
  killAll();
  sweepDead();
}

void SpriteEngine::killKind(int kind) {
  forEachOfKind(kind, [](Sprite& sprite) { sprite.kill(); });
}

Sprite* SpriteEngine::get(SpriteHandle handle) const {
  // A stale handle, whose slot was freed and perhaps reused, fails the generation test and gets
  // null.
  if (handle.empty() || handle.slot >= slots_.size()) return nullptr;
  const Slot& slot = slots_[handle.slot];
  return slot.generation == handle.generation ? slot.sprite.get() : nullptr;
}

void SpriteEngine::setPosition(double x, double y) {
  // The world offset never goes above 0: setPosition(10, -5) gives (0, -5).
  x_ = std::min(x, 0.0);
  y_ = std::min(y, 0.0);
}

void SpriteEngine::scroll(double dx, double dy) {
  const double oldX = x_;
  const double oldY = y_;
  x_ = std::min(x_ - dx, 0.0);
  y_ = std::min(y_ - dy, 0.0);
  // The delta counts only the movement left after clamping. At x 0, scroll(-10, 0) would give 10,
  // is clamped to 0 and adds 0. At x -50, scroll(20, 0) moves to -70 and adds 20.
  scrollDeltaX_ += oldX - x_;
  scrollDeltaY_ += oldY - y_;
}

void SpriteEngine::setViewport(int width, int height) {
  viewWidth_ = width;
  viewHeight_ = height;
}

}  // namespace vantrix::platform
