/*
 * Tests the two shields in ComprobarColision: the front shield (NumShield 1, starting at 10) and
 * the force field (NumShield 2, starting at 5). The tests check what each shield absorbs and how
 * its strength drops. They check that every absorbed blow plays ColisionBarrera and sends a
 * weapons message, and which block of the shield picture shows each strength.
 */
#include <gtest/gtest.h>

#include "ship/shield.h"
#include "ship_fixture.h"

namespace vantrix::ship {
namespace {

using testing::FakeEnemy;
using testing::FakeEnemyShot;
using testing::ShipTest;

class ShieldTest : public ShipTest {};

// The ship's hull spans (100, 200)-(144, 226); the front shield (8 x 40) stands at (142, 191), the force
// field (100 x 44) at (65, 192).
TEST_F(ShieldTest, ShieldsAbsorbShotsAndRamFlyingEnemiesButOnlyTheForceFieldHoldsAgainstTheRest) {
  struct Case {
    const char* what;
    int numShield;
    bool isShot;
    const char* clase;
    bool puedoMorir;
    double x, y;  // the other sprite, 10 x 10 unless it is a big enemy
    bool big;
    bool hit;
    int estadoShield;  // after
    bool otherDies;
  };
  // From 10, a shot on the front shield costs its Potencia of 3 (leaving 7) and dies. A flying "N"
  // enemy costs 1 and dies. A big "B" enemy reaches the hull through the front shield. In the
  // force field a shot costs 3 (5 to 2), and an undying "N" drains the field to 0 without dying. A
  // "M" enemy passes the field untouched and hits.
  const Case cases[] = {
      {"shot on the front shield", 1, true, "", true, 144, 200, false, false, 7, true},
      {"flying enemy on the front shield", 1, false, "N", true, 144, 200, false, false, 9, true},
      {"installation through the front shield", 1, false, "B", true, 120, 195, true, true, 10, false},
      {"shot on the hull without shield", 0, true, "", true, 125, 205, false, true, 0, false},
      {"shot on the hull in the force field", 2, true, "", true, 125, 205, false, false, 2, true},
      {"undying flying enemy in the force field", 2, false, "N", false, 125, 205, false, false, 0, false},
      {"boss in the force field", 2, false, "M", true, 125, 205, false, true, 5, false},
      {"flying enemy past the front shield, on the hull", 1, false, "N", true, 105, 205, false, true, 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TJugador& ship = LocalShip(100, 200);
    ship.NumShield = static_cast<std::int16_t>(c.numShield);
    // The shield's starting strength: 10 for the front shield, 5 for the force field, 0 without a
    // shield.
    ship.EstadoShield = static_cast<std::int16_t>(c.numShield == 1 ? 10 : c.numShield == 2 ? 5 : 0);
    Tick(0);  // the shields take their places
    messages.weapons.clear();
    platform::Sprite* other = nullptr;
    if (c.isShot) {
      auto& shot = engine.create<FakeEnemyShot>(images, 10, 10);
      shot.Potencia = 3;
      other = &shot;
    } else {
      FakeEnemy& enemy = Enemigo(c.x, c.y, c.big ? 40 : 10, c.big ? 30 : 10);
      enemy.ClaseEnemigo = c.clase;
      enemy.PuedoMorir = c.puedoMorir;
      // A value of 1 lets a single hit kill a mortal enemy. Undying ones get the int16 maximum.
      enemy.AguanteToques = c.puedoMorir ? 1 : 32767;
      other = &enemy;
    }
    other->x = c.x;
    other->y = c.y;
    EXPECT_EQ(ship.ComprobarColision(*other), c.hit);
    EXPECT_EQ(ship.EstadoShield, c.estadoShield);
    EXPECT_EQ(other->dead(), c.otherDies);
    // The shield took the blow exactly when its strength moved from the start. Only then are a
    // discardable (true) weapons message and the ColisionBarrera sound expected.
    const bool shieldTookIt = c.estadoShield != (c.numShield == 1 ? 10 : c.numShield == 2 ? 5 : 0);
    EXPECT_EQ(messages.weapons, shieldTookIt ? std::vector<bool>{true} : std::vector<bool>{});
    EXPECT_EQ(sound.Count("ColisionBarrera"), shieldTookIt ? 1 : 0);
    engine.clear();
    sound.played.clear();
  }
}

TEST_F(ShieldTest, AFlyingEnemyRammedByTheFrontShieldIsHitWithTheShieldsWholeStrengthAtItsMiddle) {
  TJugador& ship = LocalShip(100, 200);
  ship.NumShield = 1;
  ship.EstadoShield = 10;
  Tick(0);
  // A 10 x 60 enemy across the front shield at (142, 191).
  FakeEnemy& enemy = Enemigo(144, 190, 10, 60);
  enemy.AguanteToques = 4;
  EXPECT_FALSE(ship.ComprobarColision(enemy));
  ASSERT_EQ(enemy.golpes.size(), 1u);
  EXPECT_EQ(enemy.golpes[0].potencia, 10);
  EXPECT_DOUBLE_EQ(enemy.golpes[0].x, 146);      // the shield's middle
  EXPECT_DOUBLE_EQ(enemy.golpes[0].y, 191 + 16);  // the third of six probes, 8 px apart
  // The enemy withstands only 4, and FakeEnemy::Hit uses min(10, 4 - 0) = 4, so the shield keeps
  // 10 - 4 = 6.
  EXPECT_EQ(ship.EstadoShield, 6);
}

TEST_F(ShieldTest, ASpentShieldGoesAndOutsidePlayOrThroughAPassableEnemyNothingCollides) {
  TJugador& ship = LocalShip(100, 200);
  ship.NumShield = 2;
  // A strength of 2 against a shot of Potencia 3: the field is spent, NumShield drops to 0 and
  // Shield2 is hidden.
  ship.EstadoShield = 2;
  ship.MostrarJugador(true);
  Tick(0);
  auto& shot = engine.create<FakeEnemyShot>(images, 10, 10);
  shot.Potencia = 3;
  shot.x = 125;
  shot.y = 205;
  EXPECT_FALSE(ship.ComprobarColision(shot));
  EXPECT_EQ(ship.NumShield, 0);
  EXPECT_FALSE(ship.Shield2()->visible);

  FakeEnemy& ghost = Enemigo(120, 205, 10, 10);
  // A passable enemy never collides, even overlapping the hull.
  ghost.SetNoColision(true);
  EXPECT_FALSE(ship.ComprobarColision(ghost));
  FakeEnemy& enemy = Enemigo(120, 205, 10, 10);
  EXPECT_TRUE(ship.ComprobarColision(enemy));
  // The same enemy that just hit stops colliding once the game is not in play.
  shell.EstadoJuego = shell::EstadoJuego::ejFinFase;
  EXPECT_FALSE(ship.ComprobarColision(enemy));
}

TEST_F(ShieldTest, TheShownBlockFollowsTheStrengthAndStaysInsideThePicture) {
  struct Case {
    bool completa;
    int estado;
    int block;
  };
  // The front shield shows block 10 - strength, kept within 0 to 9 (7 gives 3, and 0 or 1 give 9).
  // The force field shows block 5 - strength, kept within 0 to 4 (3 gives 2, and -4 gives 4). The
  // out-of-range values 239 and 9 fall back to block 0.
  const Case cases[] = {{false, 10, 0}, {false, 7, 3}, {false, 1, 9}, {false, 0, 9}, {false, 239, 0},
                        {true, 5, 0},   {true, 3, 2},  {true, 1, 4},  {true, -4, 4}, {true, 9, 0}};
  for (const Case& c : cases) {
    auto& shield = engine.create<TShield>(world, c.completa);
    shield.ShowStrength(c.estado);
    EXPECT_EQ(shield.animStart, c.block * shield.animCount) << (c.completa ? "force field " : "front ") << c.estado;
    // The block's last pattern must lie inside the picture: 60 patterns for Shield1 and 50 for
    // Shield2.
    EXPECT_LT(shield.animStart + shield.animCount - 1, shield.picture()->patternCount());
  }
}

}  // namespace
}  // namespace vantrix::ship
