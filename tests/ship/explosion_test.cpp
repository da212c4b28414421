/*
 * Checks TExplosion::Create through the ship fixture: per-kind rests between blast sounds, a
 * lifetime of one animation pass fixed in world space while the view scrolls, and which kinds and
 * light settings give a sprite at all.
 */
#include "ship/explosion.h"

#include <gtest/gtest.h>

#include "ship_fixture.h"

namespace vantrix::ship {
namespace {

using testing::ShipTest;

class ExplosionTest : public ShipTest {};

// Kind 1 plays only once its timer has passed 30 ms: a tick of 30 is not enough, and one more,
// making 31, is.
TEST_F(ExplosionTest, BlastSoundsOfEachKindRestThirtyMillisecondsAndTheLargestSixty) {
  shell.LagSonidoExplosion1 = shell.LagSonidoExplosion2 = shell.LagSonidoExplosion4 = 31;
  for (int i = 0; i < 10; ++i) TExplosion::Create(world, 1, 100, 100);
  TExplosion::Create(world, 2, 100, 100);
  TExplosion::Create(world, 4, 100, 100);
  EXPECT_EQ(sound.Count("Explosion1"), 1);
  EXPECT_EQ(sound.Count("Explosion2"), 1);
  EXPECT_EQ(sound.Count("Explosion4"), 0);  // its rest is 60 ms
  Tick(30);
  TExplosion::Create(world, 1, 100, 100);
  EXPECT_EQ(sound.Count("Explosion1"), 1);
  Tick(1);
  TExplosion::Create(world, 1, 100, 100);
  TExplosion::Create(world, 0, 100, 100);
  TExplosion::Create(world, 0, 100, 100);
  EXPECT_EQ(sound.Count("Explosion1"), 2);
  EXPECT_EQ(sound.Count("Muerte"), 2);  // a ship's death is always heard
  // Its timer was reset when Explosion2 played and the 31 ms of ticks brought it back to 31, so
  // the later kind 1 and kind 0 blasts left it alone.
  EXPECT_EQ(shell.LagSonidoExplosion2, 31);  // kind 2 kept its own rest
}

TEST_F(ExplosionTest, AnExplosionLivesOnePassOfItsAnimationAtItsPlace) {
  TExplosion* blast = TExplosion::Create(world, 1, 100, 100);  // 8 patterns at 1/81.92 per ms
  ASSERT_NE(blast, nullptr);
  // The handle is kept because Gone checks removal through it; blast itself is read only while the
  // sprite still exists.
  const platform::SpriteHandle handle = blast->handle();
  EXPECT_DOUBLE_EQ(blast->x, 92);
  int ms = 0;
  // 8 × 81.92 = 655.36 ms; 41 ticks reach 656 ms and the blast is gone after the 42nd, at 672; the
  // 2000 ms cap stops a blast that never ends from hanging the loop.
  while (!Gone(handle) && ms < 2000) {
    engine.scroll(2, 0);
    Tick(16);
    ms += 16;
    if (!Gone(handle)) {
      EXPECT_DOUBLE_EQ(blast->x, 92);  // blasts stay where they happened
    }
  }
  EXPECT_EQ(ms, 672);  // the tick after the position wrapped past 655.36 ms
}

// Kind 5 needs CanalAlpha and Transparencias both on; -1 and 6 fall outside the kinds and give
// nullptr, while kind 3 appears with both off.
TEST_F(ExplosionTest, SparksNeedBothLightEffectsAndKindsOutsideTheTableShowNothing) {
  struct Case {
    int kind;
    int canalAlpha;
    bool transparencias;
    bool made;
  };
  const Case cases[] = {{5, 1, true, true},  {5, 1, false, false}, {5, 0, true, false},
                        {-1, 1, true, false}, {6, 1, true, false},  {3, 0, false, true}};
  for (const Case& c : cases) {
    world.settings.CanalAlpha = c.canalAlpha;
    world.settings.Transparencias = c.transparencias;
    TExplosion* blast = TExplosion::Create(world, c.kind, 0, 0);
    EXPECT_EQ(blast != nullptr, c.made) << "kind " << c.kind;
    if (blast != nullptr && c.kind == 5) {
      EXPECT_EQ(blast->alpha, 100);
      EXPECT_EQ(blast->z(), 0);
      EXPECT_EQ(blast->drawMode, platform::DrawMode::Add);
    }
  }
}

}  // namespace
}  // namespace vantrix::ship
