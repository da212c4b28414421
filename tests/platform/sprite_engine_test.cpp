/*
 * Tests the sprite engine: sprites are created through it, moved in one pass per tick ordered by Z
 * and then by creation, killed, and removed only when sweepDead runs outside a pass. Probe records
 * each move in a shared journal so the order can be compared, and Dying checks that destructors
 * run by the sweep or teardown can create sprites. The remaining tests cover handles, world
 * scrolling, rounding to screen pixels and frame animation.
 */
#include "platform/sprite_engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vantrix::platform {
namespace {

// A sprite that writes its name into a shared journal when moved, and runs a hook if one is given.
class Probe : public Sprite {
 public:
  Probe(SpriteEngine& engine, std::vector<std::string>& journal, std::string name, int z = 0)
      : Sprite(engine), journal_(journal), name_(std::move(name)) {
    setZ(z);
  }
  void move(double) override {
    journal_.push_back(name_);
    if (onMove) onMove();
  }
  std::function<void()> onMove;

 private:
  std::vector<std::string>& journal_;
  std::string name_;
};

class SpriteEngineTest : public ::testing::Test {
 protected:
  // moved() clears the journal before one 16 ms pass, so each call returns only that pass's order.
  Probe& make(std::string name, int z = 0) { return engine.create<Probe>(journal, std::move(name), z); }
  std::vector<std::string> moved() {
    journal.clear();
    engine.move(16);
    return journal;
  }

  std::vector<std::string> journal;
  SpriteEngine engine;
};

using Names = std::vector<std::string>;

TEST_F(SpriteEngineTest, MovesInZOrderThenCreationOrderAndResortsWhenZChanges) {
  make("a", 5);
  Probe& b = make("b", -1);
  make("c", 5);
  make("d", 0);
  // Z values -1, 0, 5, 5 give b, d, then a and c in creation order.
  EXPECT_EQ(moved(), (Names{"b", "d", "a", "c"}));
  b.setZ(5);
  EXPECT_EQ(moved(), (Names{"d", "a", "b", "c"}));  // ties go by creation, not by the time Z changed
}

TEST_F(SpriteEngineTest, SpritesMadeDuringAPassJoinAtItsEnd) {
  Probe& spawner = make("spawner", 10);
  make("other", 20);
  spawner.onMove = [&] {
    make("child", -5);
    spawner.onMove = nullptr;
  };
  // The child made during the pass is counted at once but first moves in the next pass, where its
  // Z of -5 puts it first.
  EXPECT_EQ(moved(), (Names{"spawner", "other"}));
  EXPECT_EQ(engine.count(), 3u);
  EXPECT_EQ(moved(), (Names{"child", "spawner", "other"}));
}

TEST_F(SpriteEngineTest, ASpriteKilledDuringThePassStaysFindableUntilTheSweep) {
  Probe& shot = make("shot", 0);
  Probe& enemy = make("enemy", 1);
  const SpriteHandle enemyHandle = enemy.handle();
  shot.onMove = [&] { enemy.kill(); };
  EXPECT_EQ(moved(), (Names{"shot", "enemy"}));  // it was alive when the pass began
  EXPECT_EQ(engine.get(enemyHandle), &enemy);    // a dead enemy can still be hit in the same tick
  // Only the sweep removes the dead enemy, after which its handle finds nothing and one sprite is
  // left.
  engine.sweepDead();
  EXPECT_EQ(engine.get(enemyHandle), nullptr);
  EXPECT_EQ(engine.count(), 1u);
  shot.onMove = nullptr;
  EXPECT_EQ(moved(), (Names{"shot"}));
}

TEST_F(SpriteEngineTest, SweepingInsideAPassIsRefused) {
  Probe& a = make("a");
  make("b");
  a.onMove = [&] {
    a.kill();
    // This sweep runs inside the pass and does nothing, so both sprites remain until the sweep
    // after the pass.
    engine.sweepDead();
  };
  EXPECT_EQ(moved(), (Names{"a", "b"}));
  EXPECT_EQ(engine.count(), 2u);
  engine.sweepDead();
  EXPECT_EQ(engine.count(), 1u);
}

TEST_F(SpriteEngineTest, HandlesOfRemovedSpritesStayNullWhenTheSlotIsReused) {
  Probe& first = make("first");
  const SpriteHandle stale = first.handle();
  first.kill();
  engine.sweepDead();
  Probe& second = make("second");
  // The new sprite reuses the slot, yet the stale handle still finds nothing, and a default handle
  // never refers to a sprite.
  EXPECT_EQ(second.handle().slot, stale.slot);
  EXPECT_EQ(engine.get(stale), nullptr);
  EXPECT_EQ(engine.getAs<Probe>(second.handle()), &second);
  EXPECT_EQ(engine.get(SpriteHandle{}), nullptr);
}

// Unregisters itself from a list in its destructor and leaves a spark behind, as dying enemies do.
class Dying : public Sprite {
 public:
  Dying(SpriteEngine& engine, std::vector<SpriteHandle>& registry) : Sprite(engine), registry_(registry) {}
  ~Dying() override {
    std::erase(registry_, handle());
    engine().create<Sprite>().kind = 7;
  }

 private:
  std::vector<SpriteHandle>& registry_;
};

TEST(SpriteEngineSweep, DestructorHooksRunAndSpritesTheyCreateJoinAfterTheSweep) {
  std::vector<SpriteHandle> registry;
  auto engine = std::make_unique<SpriteEngine>();
  for (int i = 0; i < 3; ++i) registry.push_back(engine->create<Dying>(registry).handle());
  // The three Dying sprites have kind 0, so all are killed; the sweep runs their destructors,
  // which empty the registry and add three kind-7 sprites that remain afterwards.
  engine->killKind(0);
  engine->sweepDead();
  EXPECT_TRUE(registry.empty());
  EXPECT_EQ(engine->count(), 3u);  // three sparks
  int sparks = 0;
  engine->forEachOfKind(7, [&](Sprite&) { ++sparks; });
  EXPECT_EQ(sparks, 3);

  registry.push_back(engine->create<Dying>(registry).handle());
  engine.reset();  // teardown finishes even though a destructor makes a sprite
  EXPECT_TRUE(registry.empty());
}

TEST(SpriteEngineScroll, WorldOffsetNeverGoesPositiveAndTheAppliedDeltaIsPublishedForOneTick) {
  SpriteEngine engine;
  engine.setPosition(-10, -3);
  EXPECT_EQ(engine.scrollDeltaX(), 0);
  // Scrolling subtracts from the offset, -10 - 4 = -14, and the delta stays readable until the
  // next move.
  engine.scroll(4, 0);
  EXPECT_DOUBLE_EQ(engine.x(), -14);
  EXPECT_DOUBLE_EQ(engine.scrollDeltaX(), 4);
  engine.move(16);
  EXPECT_EQ(engine.scrollDeltaX(), 0);

  engine.scroll(-20, -5);  // asks to move back past the start: clamped, and only the real change counts
  EXPECT_DOUBLE_EQ(engine.x(), 0);
  EXPECT_DOUBLE_EQ(engine.y(), 0);
  // -14 + 20 would be 6, so x is clamped to 0 and the applied delta is -14; y goes from -3 to 0, a
  // delta of -3; setPosition clamps the same way.
  EXPECT_DOUBLE_EQ(engine.scrollDeltaX(), -14);
  EXPECT_DOUBLE_EQ(engine.scrollDeltaY(), -3);
  engine.setPosition(50, 50);
  EXPECT_EQ(engine.x(), 0);
}

TEST(SpriteScreenPlace, RoundsTheWorldPositionToTheNearestPixel) {
  SpriteEngine engine;
  engine.setPosition(-100.25, 0);
  Sprite& sprite = engine.create<Sprite>();
  // -100.25 + 130.5 = 30.25 rounds to 30, and 2.75 rounds to 3.
  sprite.x = 130.5;  // 30.25 on screen
  sprite.y = 2.75;
  EXPECT_EQ(sprite.screenX(), 30);
  EXPECT_EQ(sprite.screenY(), 3);
}

struct AnimationCase {
  const char* what;
  double speed;
  bool looped;
  double pause;
  std::vector<double> steps;  // milliseconds per animate call
  std::vector<int> frames;    // frame after each call
};

class SpriteAnimation : public ::testing::TestWithParam<AnimationCase> {};

TEST_P(SpriteAnimation, AdvancesWrapsClampsAndPauses) {
  const AnimationCase& c = GetParam();
  SpriteEngine engine;
  Sprite& sprite = engine.create<Sprite>();
  sprite.animStart = 10;
  sprite.animCount = 4;
  sprite.animSpeed = c.speed;
  sprite.animLooped = c.looped;
  sprite.animPause = c.pause;
  std::vector<int> frames;
  for (double ms : c.steps) {
    sprite.animate(ms);
    frames.push_back(sprite.frame());
  }
  EXPECT_EQ(frames, c.frames) << c.what;
}

// Frames run from animStart 10 over animCount 4, so 10 to 13. At 0.01 frames per ms, 100 ms is one
// frame, and in the first case 150 ms from 13 reaches 14.5, which wraps to 10.
INSTANTIATE_TEST_SUITE_P(
    Rules, SpriteAnimation,
    ::testing::Values(AnimationCase{"looped wraps", 0.01, true, 0, {100, 100, 100, 150}, {11, 12, 13, 10}},
                      AnimationCase{"backwards wraps to the end", -0.01, true, 0, {50, 100}, {13, 12}},
                      AnimationCase{"not looped holds the last frame", 0.01, false, 0, {250, 500}, {12, 13}},
                      AnimationCase{"not looped never goes below the first", -0.01, false, 0, {100}, {10}},
                      AnimationCase{"pause holds the last frame, then wraps",
                                    0.01,
                                    true,
                                    200,
                                    {350, 100, 100, 100, 100},
                                    {13, 13, 13, 10, 11}}));

}  // namespace
}  // namespace vantrix::platform
