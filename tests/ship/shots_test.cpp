/*
 * Drives the ship's weapons through the ship fixture's ticks and checks what ends up in the sprite
 * engine: which normal shots a volley makes and how they look, when a held or new press may fire,
 * that option shot counters return to zero, the shared shot-sound rest, and how normal shots,
 * missiles, ripples, lasers and diagonal shots meet enemies and stage blocks. ShotsTest adds three
 * helpers: Gunship gives a ship after one zero-length tick, FireOnce fakes a fresh press of button
 * 1, and RunUntilNoShots ticks until no player shot is left. Table-driven tests call
 * engine.clear() between cases so each case starts with no sprites.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "platform/input.h"
#include "ship/diagonal_shot.h"
#include "ship/explosion.h"
#include "ship/laser_glow.h"
#include "ship/laser_shot.h"
#include "ship/missile_shot.h"
#include "ship/normal_shot.h"
#include "ship/option.h"
#include "ship/ripple_shot.h"
#include "ship/up_laser_shot.h"
#include "ship_fixture.h"

namespace vantrix::ship {
namespace {

using platform::kStateButton1;
using testing::FakeEnemy;
using testing::ShipTest;

class ShotsTest : public ShipTest {
 protected:
  // A ship in play with its nose option in place, ready to fire.
  TJugador& Gunship(double sx = 100, double sy = 200) {
    TJugador& ship = LocalShip(sx, sy);
    // A zero-length tick runs one update without letting time pass, so timings in the tests start
    // from the firing tick.
    Tick(0);
    return ship;
  }
  // Clearing input before the tick makes button 1 read as a new press rather than a held one, and
  // LagDisparos is primed to 80 before it; the held-button test depends on that difference.
  void FireOnce(TJugador& ship) {
    ship.LagDisparos = 80;
    input = 0;
    Tick(16, kStateButton1);
  }
  // Runs until no shot of the ships is left, at most `limitMs`.
  int RunUntilNoShots(int ms, int limitMs = 20000) {
    int elapsed = 0;
    // The loop also stops once elapsed reaches limitMs (with 16 ms steps, 1250 ticks make exactly
    // 20000), so callers compare the result against the limit to tell "all shots ended" from "gave
    // up".
    while (CountKind(shell::tsDisparoJugador) > 0 && elapsed < limitMs) {
      Tick(ms);
      elapsed += ms;
    }
    engine.sweepDead();  // the last ones give back their counters
    return elapsed;
  }
  // Dead shots are skipped because they stay in the engine until swept; the set also folds shots
  // sharing a direction into one entry.
  std::set<std::pair<int, int>> NormalDirections() const {
    std::set<std::pair<int, int>> directions;
    engine.forEach([&](platform::Sprite& s) {
      if (auto* shot = dynamic_cast<TDisparoNormal*>(&s); shot && !shot->dead()) {
        directions.insert({shot->DireccionX, shot->DireccionY});
      }
    });
    return directions;
  }
};

TEST_F(ShotsTest, EachLevelOfTheDoubleAddsItsDirectionsToTheVolley) {
  using Directions = std::set<std::pair<int, int>>;
  // Each level keeps the previous directions and adds more: 1 forward, 2 adds backward, 3 adds up
  // and down, 4 adds the four diagonals for eight in all.
  const Directions levels[] = {
      {{1, 0}},
      {{1, 0}, {-1, 0}},
      {{1, 0}, {-1, 0}, {0, -1}, {0, 1}},
      {{1, 0}, {-1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}},
  };
  for (int level = 1; level <= 4; ++level) {
    TJugador& ship = Gunship();
    ship.NumNormal = static_cast<std::int16_t>(level);
    // A limit of 8 keeps MaxDisparos from cutting even the level-4 volley short.
    ship.MaxDisparos = 8;
    FireOnce(ship);
    EXPECT_EQ(NormalDirections(), levels[level - 1]) << "level " << level;
    // The nose option counts every shot of the volley, so its counter equals the number of
    // directions.
    EXPECT_EQ(ship.Option(0)->NumDisparosPrincipal, static_cast<int>(levels[level - 1].size()));
    EXPECT_EQ(ship.HeDisparado, 0);
    engine.clear();
  }
}

TEST_F(ShotsTest, EachDirectionShowsItsOwnBlockOfPatterns) {
  // Each direction maps to a block index; the shot's first pattern is block × 2, e.g. (0, -1) is
  // block 2 and starts at pattern 4, with two patterns per block.
  const std::pair<std::pair<int, int>, int> blocks[] = {{{1, 0}, 0},  {{-1, 0}, 1}, {{0, -1}, 2}, {{0, 1}, 3},
                                                        {{1, -1}, 4}, {{-1, -1}, 5}, {{1, 1}, 6}, {{-1, 1}, 7}};
  TJugador& ship = Gunship();
  for (const auto& [direction, block] : blocks) {
    // Shots are made straight in the engine, bypassing the fire button, so only their
    // constructor's choice of patterns is tested.
    auto& shot = engine.create<TDisparoNormal>(world, *ship.Option(0), ship, direction.first, direction.second);
    EXPECT_EQ(shot.animStart, block * 2);  // 16 patterns, 8 blocks
    EXPECT_EQ(shot.animCount, 2);
  }
}

// With the default weapon one shot goes per press; a held button fires nothing while that shot
// flies, but a new press fires again. At level 4 a press makes eight, and a further press adds
// none while all eight are alive.
TEST_F(ShotsTest, AHeldButtonWaitsForTheVolleyToGoWhileANewPressFiresBelowTheLimit) {
  TJugador& ship = Gunship();
  FireOnce(ship);
  EXPECT_EQ(CountOf<TDisparoNormal>(), 1);
  ship.LagDisparos = 80;
  Tick(16, kStateButton1);  // held: one shot of the option is still flying
  EXPECT_EQ(CountOf<TDisparoNormal>(), 1);
  FireOnce(ship);  // a new press
  EXPECT_EQ(CountOf<TDisparoNormal>(), 2);

  ship.NumNormal = 4;
  ship.MaxDisparos = 8;
  // Empties the screen first, so the eight-shot volley starts from no live shots.
  RunUntilNoShots(16);
  FireOnce(ship);
  EXPECT_EQ(CountOf<TDisparoNormal>(), 8);
  FireOnce(ship);  // eight alive: not below the limit
  EXPECT_EQ(CountOf<TDisparoNormal>(), 8);
}

TEST_F(ShotsTest, AfterAnyMixOfWeaponsEveryOptionCounterComesBackToZero) {
  struct Mix {
    const char* what;
    int normal, ripple, laser, upLaser, diagonal, missile;
    // When set, LagMuriendo is forced to 1 after the shots are out.
    bool dies;  // the ship dies while its shots fly
  };
  const Mix mixes[] = {
      {"8-way, up laser, homing", 4, 0, 0, 2, 0, 4, false},
      {"super ripple, diagonal quad, land missile", 0, 2, 0, 0, 3, 2, false},
      {"screw, up laser, missile", 0, 0, 3, 1, 0, 1, false},
      {"meteo and diagonal reflex, the ship dying", 0, 0, 2, 0, 2, 3, true},
  };
  for (const Mix& m : mixes) {
    SCOPED_TRACE(m.what);
    TJugador& ship = Gunship();
    ship.NumNormal = static_cast<std::int16_t>(m.normal);
    ship.NumRipple = static_cast<std::int16_t>(m.ripple);
    ship.NumLaser = static_cast<std::int16_t>(m.laser);
    ship.NumUpLaser = static_cast<std::int16_t>(m.upLaser);
    ship.NumDiagonal = static_cast<std::int16_t>(m.diagonal);
    ship.NumMissile = static_cast<std::int16_t>(m.missile);
    // Ripple wins over laser, and laser over normal; a laser level picks the type offset from
    // tdLaser, e.g. laser 3 gives tdLaser + 2.
    ship.TipoDisparo = m.ripple ? tdRipple : m.laser ? static_cast<TTiposDisparos>(tdLaser + m.laser - 1) : tdNormal;
    // The shot limit follows the chosen main weapon: 2 for ripple, 1 for laser, 8 otherwise.
    ship.MaxDisparos = m.ripple ? 2 : m.laser ? 1 : 8;
    // Two extra options, so the counter check below covers more than the nose option.
    ship.AddOption();
    ship.AddOption();
    Run(20, 16, kStateButton1);
    EXPECT_GT(CountKind(shell::tsDisparoJugador), 0);
    if (m.dies) ship.LagMuriendo = 1;
    // Staying under the 20000 ms limit shows every shot really ended, including in the case where
    // the ship dies mid-flight.
    EXPECT_LT(RunUntilNoShots(16), 20000);
    for (std::size_t i = 0; i < ship.NumOptions(); ++i) {
      const TOption& option = *ship.Option(i);
      EXPECT_EQ(option.NumDisparosPrincipal, 0) << "option " << i;
      EXPECT_EQ(option.NumDisparosUpLaser, 0) << "option " << i;
      EXPECT_EQ(option.NumDisparosMissile, 0) << "option " << i;
    }
    engine.clear();
  }
}

TEST_F(ShotsTest, ShotSoundsOfTheLocalShipShareOneRestOf30Milliseconds) {
  struct Case {
    // Value placed in shell.LagSonidoDisparo just before the firing tick.
    int rested;
    bool local;
    int sounds;
  };
  // The tick adds 16 first: 15 becomes 31 and plays, 14 becomes 30 and stays silent, so the rest
  // must exceed 30 ms. A remote ship fires its eight shots but makes no sound.
  for (const Case c : {Case{1000, true, 1}, {15, true, 1}, {14, true, 0}, {1000, false, 0}}) {
    TJugador& ship = c.local ? Gunship() : RemoteShip(4, "eva");
    // A remote ship does not come from Gunship, so it gets its own zero tick here.
    if (!c.local) Tick(0);
    ship.NumNormal = 4;
    ship.MaxDisparos = 8;
    ship.LagDisparos = 80;
    ship.TengoQueDisparar = true;
    shell.LagSonidoDisparo = c.rested;
    input = 0;
    Tick(16, kStateButton1);  // the tick adds 16 before the shots fire
    EXPECT_EQ(CountOf<TDisparoNormal>(), 8);
    EXPECT_EQ(sound.Count("DisparoNormal"), c.sounds) << "rested " << c.rested << (c.local ? " local" : " remote");
    engine.clear();
    // Clears the recorded sounds so the next case counts from zero.
    sound.played.clear();
  }
}

TEST_F(ShotsTest, NormalShotsHitTheFirstEnemyBreakBarriersAndStopOnRock) {
  LoadStage();
  TJugador& ship = Gunship(100, 200);
  FakeEnemy& enemy = Enemigo(260, 200, 20, 40);
  FireOnce(ship);
  for (int t = 0; t < 20 && !enemy.dead(); ++t) Tick(16);
  ASSERT_EQ(enemy.golpes.size(), 1u);
  // One hit of power 1 from a single normal shot.
  EXPECT_EQ(enemy.golpes[0].potencia, 1);
  EXPECT_EQ(CountOf<TExplosion>(), 1);  // the spark

  // Three blocks in a row across the shot's path: a barrier at X 300, a regenerating barrier at X
  // 400 and a plain block at X 500. The barrier is kept by handle because it is swept away once
  // broken.
  const platform::SpriteHandle barrier = Block(300, 190, 16, 60, stage::toBarrera).handle();
  auto& regenerating = Block(400, 190, 16, 60, stage::toBarreraRegenerable);
  Block(500, 190, 16, 60);
  RunUntilNoShots(16);
  FireOnce(ship);
  RunUntilNoShots(16);
  EXPECT_EQ(engine.get(barrier), nullptr);  // broken and swept away
  EXPECT_EQ(capa->ListaBarreras().Objeto(0), nullptr);  // out of the list
  // The volley stopped at the first barrier it broke, so the regenerating one further on is still
  // whole.
  EXPECT_FALSE(regenerating.Roto());
  FireOnce(ship);
  RunUntilNoShots(16);
  EXPECT_TRUE(regenerating.Roto());
  EXPECT_FALSE(regenerating.dead());  // it grows back
  const int brokenFor = regenerating.LagRegenerativo;
  FireOnce(ship);
  const int flight = RunUntilNoShots(16);
  // The countdown fell by the 16 ms firing tick plus the whole flight and was never reset, so this
  // volley passed through the broken barrier instead of hitting it.
  EXPECT_EQ(regenerating.LagRegenerativo, brokenFor - 16 - flight);  // not hit again: flown through
}

TEST_F(ShotsTest, MissilesFallRunClimbOrDieByLevel) {
  // Falling onto a floor at Y 300 and running into a wall at X 300: the plain missile dies on the
  // ground, the land missile at the wall, the hawk climbs it.
  for (const int level : {1, 2, 3}) {
    SCOPED_TRACE(::testing::Message() << "level " << level);
    // The stage is reloaded each level because engine.clear() at the end removes the blocks with
    // everything else.
    LoadStage();
    Block(0, 300, 640, 40);
    Block(300, 100, 40, 200);
    TJugador& ship = Gunship(100, 200);
    ship.NumMissile = static_cast<std::int16_t>(level);
    // The missile is placed by hand at X 240, Y 250, above the floor and left of the wall, so each
    // level meets both.
    auto& missile = engine.create<TDisparoMissile>(world, *ship.Option(0), ship);
    missile.x = 240;
    missile.y = 250;
    bool ran = false;
    // Stops at death, at the start of a climb, or after 200 ticks of 16 ms.
    for (int t = 0; t < 200 && !missile.dead() && missile.Paso != TDisparoMissile::Climbing; ++t) {
      Tick(16);
      ran = ran || missile.Paso == TDisparoMissile::Running;
    }
    EXPECT_EQ(ran, level > 1);
    EXPECT_EQ(missile.dead(), level < 3);
    if (level == 1) {
      EXPECT_GE(missile.y + missile.height, 300);  // it died where it fell
    }
    if (level == 2) {
      EXPECT_GE(missile.x + missile.width, 300);  // and this one at the wall
    }
    if (level == 3) {
      const double before = missile.y;
      // Three more ticks of climbing must move it up, i.e. to a smaller Y.
      Run(3, 16);
      EXPECT_LT(missile.y, before);
    }
    engine.clear();
  }
}

TEST_F(ShotsTest, AHomingMissileHeadsForTheNearestInstallationAndFallsWhenItDies) {
  TJugador& ship = Gunship(100, 200);
  FakeEnemy& far = Enemigo(700, 200, 20, 20, &bases);
  FakeEnemy& near = Enemigo(400, 300, 20, 20, &bases);
  // The nearer enemy sits at 400, 300 and is 20 by 20, which is where the 410, 310 target point
  // for the distance check comes from.
  near.ColisionX2 = near.ColisionY2 = 20;
  (void)far;
  ship.NumMissile = 4;
  auto& missile = engine.create<TDisparoMissile>(world, *ship.Option(0), ship);
  ASSERT_EQ(missile.Paso, TDisparoMissile::Homing);
  EXPECT_EQ(missile.BaseSigo(), &near);
  const auto distance = [&] { return std::hypot(missile.x - 410, missile.y - 310); };
  const double start = distance();
  Run(20, 16);
  EXPECT_LT(distance(), start);
  // Its target dying switches the missile to Falling on the next tick.
  near.HeMuerto = true;
  Tick(16);
  EXPECT_EQ(missile.Paso, TDisparoMissile::Falling);
}

TEST_F(ShotsTest, ASuperRippleSpendsItsEightPowerOnTheWeakEnemiesItPasses) {
  TJugador& ship = Gunship(100, 200);
  ship.NumRipple = 2;
  ship.NumNormal = 0;
  ship.TipoDisparo = tdRipple;
  ship.MaxDisparos = 2;
  const double cy = ship.Option(0)->YCentro();
  std::vector<platform::SpriteHandle> row;
  // Ten weak 8×8 enemies 30 apart, each centred on the option's centre line (Y cy - 4 with height
  // 8), so the ripple passes through all of them.
  for (int i = 0; i < 10; ++i) row.push_back(Enemigo(200 + 30 * i, cy - 4, 8, 8).handle());
  FireOnce(ship);
  ASSERT_EQ(CountOf<TDisparoRipple>(), 1);
  Run(60, 16);
  // Eight gone, one power each, after which the ripple itself has vanished and the last two
  // survive.
  EXPECT_EQ(std::count_if(row.begin(), row.end(), [&](platform::SpriteHandle h) { return Gone(h); }), 8);
  EXPECT_EQ(CountOf<TDisparoRipple>(), 0);
}

TEST_F(ShotsTest, ALevelOneLaserIsEightSegmentsLongItsTailPutsOutTheGlowAndOnlyTheLastOneFreesTheOption) {
  TJugador& ship = Gunship(100, 200);
  ship.NumNormal = 0;
  ship.NumLaser = 1;
  ship.TipoDisparo = tdLaser;
  ship.MaxDisparos = 1;
  TOption& nose = *ship.Option(0);
  FireOnce(ship);
  EXPECT_TRUE(nose.EstelaLaser()->visible);
  EXPECT_EQ(nose.EstelaLaser()->picture()->name(), "DisparoLaserOrigen");
  int most = 0;
  bool glowWhileLaying = true;
  while (CountOf<TDisparoLaser>() > 0) {
    // 8 ms ticks make the growth from one segment to eight visible step by step.
    Tick(8);
    const int segments = CountOf<TDisparoLaser>();
    most = std::max(most, segments);
    // The glow is sampled only while the laser is still growing: fewer than eight segments and as
    // many as ever seen so far.
    if (segments < 8 && most == segments) glowWhileLaying = glowWhileLaying && nose.EstelaLaser()->visible;
    if (segments > 0) {
      EXPECT_EQ(nose.NumDisparosPrincipal, 1);
    }
  }
  // The counter is read after the sweep, once dead segments have returned it.
  engine.sweepDead();
  EXPECT_EQ(most, 8);
  EXPECT_TRUE(glowWhileLaying);
  EXPECT_FALSE(nose.EstelaLaser()->visible);
  EXPECT_EQ(nose.NumDisparosPrincipal, 0);
}

TEST_F(ShotsTest, ADiagonalReflexHeadBouncesOffTheFloorAndItsChainTurnsThereWhileAWallAheadEndsIt) {
  LoadStage();
  Block(0, 300, 640, 40);
  TJugador& ship = Gunship(100, 200);
  ship.NumDiagonal = 2;
  FireOnce(ship);
  TDisparoDiagonal* down = nullptr;
  engine.forEach([&](platform::Sprite& s) {
    auto* d = dynamic_cast<TDisparoDiagonal*>(&s);
    if (d && d->Direccion == TDisparoDiagonal::DownForward) down = d;
  });
  ASSERT_NE(down, nullptr);
  EXPECT_TRUE(down->Rebota);
  // Ticks until the downward head changes direction, at most 40 ticks of 8 ms.
  for (int t = 0; t < 40 && down->Direccion == TDisparoDiagonal::DownForward; ++t) Tick(8);
  ASSERT_EQ(down->Direccion, TDisparoDiagonal::UpForward);
  EXPECT_FALSE(down->dead());
  // XIni and YIni hold the bounce point; every follower must turn at exactly the same spot.
  const int bounceX = down->XIni;
  const int bounceY = down->YIni;
  EXPECT_GE(bounceY + down->height / 2, 300);  // at the floor's top

  Run(20, 8);
  int followers = 0;
  // Walks the chain backward through Predecesor; with level 2, two followers trail the head.
  for (TDisparoDiagonal* behind = down->Predecesor(); behind != nullptr; behind = behind->Predecesor()) {
    ++followers;
    EXPECT_EQ(behind->Direccion, TDisparoDiagonal::UpForward);
    EXPECT_EQ(behind->XIni, bounceX);
    EXPECT_EQ(behind->YIni, bounceY);
  }
  EXPECT_EQ(followers, 2);

  engine.clear();
  LoadStage();
  // A full-height wall at X 200, directly ahead of the ship.
  Block(200, 0, 40, 480);
  TJugador& other = Gunship(100, 200);
  other.NumDiagonal = 2;
  FireOnce(other);
  Run(30, 8);
  EXPECT_EQ(CountOf<TDisparoDiagonal>(), 0);  // heads that meet a wall ahead die, bouncing or not
}

TEST_F(ShotsTest, ShortTicksStillTurnMissilesAndWidenTheExpandingUpLaser) {
  TJugador& ship = Gunship(100, 100);
  ship.NumMissile = 1;
  auto& missile = engine.create<TDisparoMissile>(world, *ship.Option(0), ship);
  auto& laser = engine.create<TDisparoUpLaser>(world, *ship.Option(0), ship, TDisparoUpLaser::kExpanding);
  const int width = laser.width;
  // 40 ticks of 2 ms, 80 ms in all; turning and widening must add up across the short steps,
  // ending at angle -20 and 20 px wider.
  Run(40, 2);  // 2 ms ticks: a rounded step would be 0 every time
  EXPECT_EQ(missile.angle, -20);
  EXPECT_EQ(laser.width, width + 20);
}

}  // namespace
}  // namespace vantrix::ship
