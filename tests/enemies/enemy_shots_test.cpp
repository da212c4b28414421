/*
 * Checks the enemy projectile classes through the shared enemy fixture: aimed and unaimed bullets
 * built with Create or engine.create, the three boss beam types, and the margin table for beams.
 * Each test builds sprites in the fixture's engine, advances time with Tick or Run (a count of
 * ticks and a step in milliseconds), and checks removal through sprite handles with Gone. Random
 * draws come from azar.script, and played sounds are counted by name in sound.
 */
#include <gtest/gtest.h>

#include "enemies/aimed_enemies.h"
#include "enemies/bullet_shots.h"
#include "enemies/laser_shots.h"
#include "enemy_fixture.h"
#include "ship/ship_sprite.h"
#include "stage/map_layer.h"

namespace vantrix::enemies {
namespace {

using testing::EnemyTest;

// Fixture with a helper that places a TEnemigo11 with its shot origin offsets zeroed, so aim
// vectors start exactly at the position passed in.
class EnemyShotsTest : public EnemyTest {
 protected:
  // A fixed firer whose shot origin is its top-left corner.
  TEnemigo11& Tirador(double x, double y) {
    TEnemigo11& enemigo = Make<TEnemigo11>(x, y);
    enemigo.XDisparo = enemigo.YDisparo = 0;
    return enemigo;
  }
};

// Ship centre (300, 150) minus origin (100, 100) gives (200, 50); x is the longer axis, so IncX
// takes the full 0.125 expected for speed 6 and IncY becomes 0.125 × 50 / 200 = 0.03125.
TEST_F(EnemyShotsTest, AnAimedShotIsNormalisedOnItsLongerAxis) {
  ship::TJugador& nave = LocalShip();
  ship::CentreOn(nave, 300, 150);
  const TEnemigo11& desde = Tirador(100, 100);
  TDisparoEnemigoNormal1* disparo = TDisparoEnemigoNormal1::Create(motor.World(), desde, &nave, 0, 6);
  ASSERT_NE(disparo, nullptr);
  EXPECT_DOUBLE_EQ(disparo->IncX, 0.125);
  EXPECT_DOUBLE_EQ(disparo->IncY, 0.03125);
  // The shot records its firer as Padre.
  EXPECT_EQ(disparo->Padre(), &desde);
}

// Placing the origin on the ship's centre gives a zero aim vector; with no target the two scripted
// random values also give (0, 0). In both cases Create returns null and leaves no TDisparoEnemigo
// in the world.
TEST_F(EnemyShotsTest, AnAimWithNoDirectionMakesNoShot) {
  ship::TJugador& nave = LocalShip();
  const TEnemigo11& desde = Tirador(nave.XCentro(), nave.YCentro());
  EXPECT_EQ(TDisparoEnemigoNormal1::Create(motor.World(), desde, &nave, 0, 6), nullptr);
  azar.script = {0, 0};  // no target: a random vector, here (0, 0)
  EXPECT_EQ(TDisparoEnemigoNormal1::Create(motor.World(), desde, nullptr, 0, 6), nullptr);
  EXPECT_EQ(CountOf<TDisparoEnemigo>(), 0);
}

// The barrier spans 280–340 by 180–240 and holds the firer's origin; the shot crawls towards a
// ship below and to the left, so it is still inside when the grace period ends. At 192 ms both
// survive; by 224 ms the shot and the barrier are both gone.
TEST_F(EnemyShotsTest, AShotFiredInsideABarrierLeavesItAloneFor200Milliseconds) {
  stage::TBRMObjetoMapa& barrera = Block(280, 180, 60, 60, stage::toBarrera);
  const platform::SpriteHandle handle = barrera.handle();
  ship::TJugador& nave = LocalShip(100, 400);
  const TEnemigo11& desde = Tirador(300, 200);
  auto* disparo = TDisparoEnemigoNormal1::Create(motor.World(), desde, &nave, 0, -9);  // 1/128 px per ms
  ASSERT_NE(disparo, nullptr);
  const platform::SpriteHandle shot = disparo->handle();
  Run(12, 16);  // 192 ms
  EXPECT_FALSE(Gone(handle));
  EXPECT_FALSE(Gone(shot));
  Run(2, 16);
  EXPECT_TRUE(Gone(handle));
  EXPECT_TRUE(Gone(shot));
}

// Each case scripts two random values: the first picks the x sign (0 gives −1, 1 gives +1), the
// second the y sign, and each component is 0.125 for speed 6.
TEST_F(EnemyShotsTest, ABulletWithoutDirectionFliesAlongADiagonal) {
  const std::pair<std::deque<int>, std::pair<double, double>> cases[] = {
      {{0, 0}, {-1, -1}}, {{1, 0}, {1, -1}}, {{0, 1}, {-1, 1}}, {{1, 1}, {1, 1}}};
  for (const auto& [script, direccion] : cases) {
    azar.script = script;
    auto& bala =
        engine.create<TDisparoEnemigoNormal2>(motor.World(), 300.0, 200.0, 0.0, 0.0, 6, 0, "DisparoEnemigo");
    EXPECT_DOUBLE_EQ(bala.IncX, direccion.first * 0.125);
    EXPECT_DOUBLE_EQ(bala.IncY, direccion.second * 0.125);
  }
}

TEST_F(EnemyShotsTest, ABulletTakesItsPictureFromTheStageWhenTheMainListHasNone) {
  // A non-null picture 20 wide shows the name was found on the stage when the main list has no
  // picture by that name.
  auto& bala = engine.create<TDisparoEnemigoNormal2>(motor.World(), 0.0, 0.0, 1.0, 0.0, 6, 0, "Enemy05A");
  ASSERT_NE(bala.picture(), nullptr);
  EXPECT_EQ(bala.width, 20);
}

TEST_F(EnemyShotsTest, ShotsKillTheLocalShipTheyTouchAndShieldsTakeThem) {
  struct Case {
    const char* name;
    int numShield;
    bool muere;
  };
  // A shield count of 2 with EstadoShield 5 absorbs the shot and drops EstadoShield to 4; with no
  // shield the ship starts dying.
  const Case cases[] = {{"bare ship", 0, true}, {"force field", 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ship::TJugador& nave = LocalShip(300, 200);
    nave.NumShield = static_cast<std::int16_t>(c.numShield);
    nave.EstadoShield = 5;
    // Offset 17, 12 puts the bullet inside the ship, and its slow leftward speed keeps it there
    // for the single 16 ms tick.
    auto& bala = engine.create<TDisparoEnemigoNormal2>(motor.World(), nave.x + 17, nave.y + 12, -1.0, 0.0, -9,
                                                       0, "DisparoEnemigo");
    const platform::SpriteHandle handle = bala.handle();
    Tick(16);
    EXPECT_EQ(nave.LagMuriendo >= 1, c.muere);
    EXPECT_EQ(Gone(handle), !c.muere);  // a shot that kills flies on; a shield swallows it
    if (!c.muere) {
      EXPECT_EQ(nave.EstadoShield, 4);
    }
    // Clears every sprite so the next case starts with a fresh ship.
    engine.clear();
  }
}

TEST_F(EnemyShotsTest, ShotsKeepTheirScreenPlaceWhileTheStageScrollsAndLastTenSeconds) {
  auto& bala =
      engine.create<TDisparoEnemigoNormal2>(motor.World(), 300.0, 200.0, 1.0, 0.0, -10, 0, "DisparoEnemigo");
  const platform::SpriteHandle handle = bala.handle();
  // A 5 px scroll moves the bullet's stage x from 300 to 305, keeping its screen place.
  engine.scroll(5, 0);
  Tick(16);
  EXPECT_DOUBLE_EQ(bala.x, 305);
  // One tick plus 624 more of 16 ms make 10,000 ms; the next tick passes the lifetime.
  Run(624, 16);  // 10,000 ms in all
  EXPECT_FALSE(Gone(handle));
  Run(1, 16);
  EXPECT_TRUE(Gone(handle));
}

TEST_F(EnemyShotsTest, TheFirstBeamGrowsToItsLengthAndFollowsItsBoss) {
  TEnemigo11& jefe = Make<TEnemigo11>(600, 100);
  // Construction plays Disparo1 once and starts the beam 20 wide and 59 high with additive
  // drawing.
  auto& laser = engine.create<TDisparoEnemigo1>(motor.World(), true, 162, 0, 10, 50);
  laser.SetPadre(jefe);
  laser.x = 590;
  laser.y = 110;
  laser.DesplazamientoY = 10;
  const platform::SpriteHandle handle = laser.handle();
  EXPECT_EQ(sound.Count("Disparo1"), 1);
  EXPECT_EQ(laser.width, 20);
  EXPECT_EQ(laser.height, 59);
  EXPECT_EQ(laser.drawMode, platform::DrawMode::Add);
  Tick(16);
  jefe.y = 150;  // while the beam still leaves the boss, it follows its height
  Tick(16);
  // Matches the boss's new y of 150 plus DesplazamientoY 10.
  EXPECT_DOUBLE_EQ(laser.y, 160);
  int anterior = laser.width;
  for (int i = 0; i < 40; ++i) {
    Tick(16);
    EXPECT_GE(laser.width, anterior);
    anterior = laser.width;
  }
  // Over 40 ticks the width never shrinks and settles between the length 162 and 172.
  EXPECT_GE(laser.width, 162);
  EXPECT_LT(laser.width, 162 + 11);
  EXPECT_FALSE(Gone(handle));
}

TEST_F(EnemyShotsTest, TheFirstBeamEndsWithItsBoss) {
  // The boss ends in two ways: freed from the engine, which must clear Padre to null, or only
  // flagged HeMuerto; either way the beam is gone on the next tick.
  for (const bool liberado : {false, true}) {
    SCOPED_TRACE(liberado ? "boss freed" : "boss beaten");
    TEnemigo11& jefe = Make<TEnemigo11>(600, 100);
    auto& laser = engine.create<TDisparoEnemigo1>(motor.World(), false, 162, 0, 10, 50);
    laser.SetPadre(jefe);
    laser.x = 590;
    const platform::SpriteHandle handle = laser.handle();
    Tick(16);
    EXPECT_FALSE(Gone(handle));
    if (liberado) {
      jefe.kill();
      engine.sweepDead();  // the boss is freed first: the beam must not read it
      EXPECT_EQ(laser.Padre(), nullptr);
    } else {
      jefe.HeMuerto = true;
    }
    Tick(16);
    EXPECT_TRUE(Gone(handle));
    engine.clear();
  }
}

TEST_F(EnemyShotsTest, TheSecondBeamBreaksEveryBarrierItCrosses) {
  // Two overlapping barriers at x 300–310 lie at the beam's height of y 194, left of its x of 320.
  const platform::SpriteHandle a = Block(300, 190, 10, 20, stage::toBarrera).handle();
  const platform::SpriteHandle b = Block(300, 190, 10, 20, stage::toBarrera).handle();
  auto& laser = engine.create<TDisparoEnemigo2>(motor.World(), false, 0, 0, 5, 35);
  laser.x = 320;
  laser.y = 194;
  const platform::SpriteHandle handle = laser.handle();
  Run(4, 16);
  EXPECT_TRUE(Gone(a));
  EXPECT_TRUE(Gone(b));
  EXPECT_FALSE(Gone(handle));
  // Built with false as its first argument, it plays no Disparo2.
  EXPECT_EQ(sound.Count("Disparo2"), 0);
}

TEST_F(EnemyShotsTest, TheThirdBeamBreaksAsManyTilesAsItsPowerAndEndsAtTheLast) {
  // The beam tests every 16 pixels from its left end: 296, 312, 328, 344, 360.
  const platform::SpriteHandle a = Block(296, 190, 8, 20, stage::toBarrera).handle();
  const platform::SpriteHandle b = Block(328, 190, 8, 20, stage::toBarrera).handle();
  const platform::SpriteHandle c = Block(360, 190, 8, 20, stage::toBarrera).handle();
  // Power 2: the first two barriers met, a at 296 and b at 328, break and the beam ends there,
  // leaving c at 360 standing.
  auto& laser = engine.create<TDisparoEnemigo3>(motor.World(), false, false, 2, 0);
  laser.x = 296;
  laser.y = 194;
  laser.width = 64;
  const platform::SpriteHandle handle = laser.handle();
  Run(25, 16);  // 400 ms: not yet
  EXPECT_FALSE(Gone(a));
  Tick(16);
  EXPECT_TRUE(Gone(a));
  EXPECT_TRUE(Gone(b));
  EXPECT_FALSE(Gone(c));
  EXPECT_TRUE(Gone(handle));
}

TEST_F(EnemyShotsTest, TheThirdBeamGrowsEvenAtASlowSpeedAndStaysOnTheScenery) {
  // Built with true for its first two arguments; the Disparo3 count below shows its sound plays
  // once.
  auto& laser = engine.create<TDisparoEnemigo3>(motor.World(), true, true, 2, 35);
  laser.x = 300;
  laser.y = 300;
  const int ancho = laser.width;
  engine.scroll(10, 0);
  Run(10, 2);  // 0.35 px per ms grows 0.35 px in 2 ms: only an accumulator keeps that
  EXPECT_EQ(laser.width, ancho + 3);
  // Ten 2 ms ticks are 20 ms; x moves left by 20 × 0.35 / 4 = 1.75 despite the 10 px scroll, and y
  // decreases.
  EXPECT_NEAR(laser.x, 300 - 20 * 0.35 / 4, 1e-9);
  EXPECT_LT(laser.y, 300);
  EXPECT_EQ(sound.Count("Disparo3"), 1);
}

TEST(BeamMargins, FollowTheBeamsHeight) {
  struct Case {
    int clase;
    int alto;
    stage::Margenes esperado;
  };
  // Two heights per class; for class 1, doubling 59 to 118 doubles arriba, derecha and abajo but
  // takes izquierda from 16 to 33.
  const Case cases[] = {
      {1, 59, {24, 5, 26, 16}}, {1, 118, {48, 10, 52, 33}}, {2, 12, {3, 0, 3, 1}},
      {2, 24, {6, 1, 6, 1}},    {3, 12, {3, 0, 3, 0}},      {3, 40, {10, 1, 10, 1}},
  };
  for (const Case& c : cases) {
    const stage::Margenes m = MargenesLaser(c.clase, c.alto);
    EXPECT_EQ(m.arriba, c.esperado.arriba) << c.clase << " " << c.alto;
    EXPECT_EQ(m.derecha, c.esperado.derecha) << c.clase << " " << c.alto;
    EXPECT_EQ(m.abajo, c.esperado.abajo) << c.clase << " " << c.alto;
    EXPECT_EQ(m.izquierda, c.esperado.izquierda) << c.clase << " " << c.alto;
  }
}

}  // namespace
}  // namespace vantrix::enemies
