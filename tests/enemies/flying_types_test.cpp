/*
 * Drives each flying and ground enemy class through the shared enemy fixture and checks its
 * movement, firing, leaving and special behaviour. Enemies are built with Make at stage positions,
 * given a ship to follow with SeguirA and, where a test needs it, set up with Preparar from an
 * event; time advances with Tick or Run. Floors and walls are solid Blocks, random choices come
 * from azar.script, and removal is read through sprite handles with Gone, so no test touches a
 * freed sprite. Most tests call engine.clear between cases so each case starts empty.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "enemies/aimed_enemies.h"
#include "enemies/bomb_enemies.h"
#include "enemies/bullet_shots.h"
#include "enemies/cell_enemies.h"
#include "enemies/enemy_table.h"
#include "enemies/homing_enemies.h"
#include "enemies/jumping_enemies.h"
#include "enemies/laser_shots.h"
#include "enemies/special_enemies.h"
#include "enemies/turret_enemies.h"
#include "enemies/walker_enemies.h"
#include "enemies/wave_enemies.h"
#include "enemy_fixture.h"
#include "ship/explosion.h"
#include "ship/option.h"
#include "ship/ship_sprite.h"

namespace vantrix::enemies {
namespace {

using testing::EnemyTest;

// Fixture adding Suelo, a solid block 800 wide and 40 deep whose top sits at the given stage y.
class FlyingTypesTest : public EnemyTest {
 protected:
  // A floor of solid scenery from stage Y `top` down, across the screen.
  void Suelo(double top) { Block(0, top, 800, 40); }
};

TEST_F(FlyingTypesTest, EachTypeLeavesByItsOwnRule) {
  struct Case {
    const char* name;
    std::function<TEnemigo&(FlyingTypesTest&)> make;
    double x, y;  // screen position
    bool vivo;
  };
  // The null pointer only carries a type; hacer returns a maker that builds that type at (0, 0),
  // and the loop then moves it.
  const auto hacer = [](auto* tipo) {
    using T = std::remove_pointer_t<decltype(tipo)>;
    return [](FlyingTypesTest& t) -> TEnemigo& { return t.Make<T>(0, 0); };
  };
  // Thresholds read from the pairs: TEnemigo4 survives at −39 and goes at −41, the pop-up gunner
  // at −199 and −201, the tracker at −19 and −21. TEnemigo11 is bounded by the map (4001 to its
  // right, 481 below), TEnemigo30 by the screen (751, 501), and TEnemigo1 survives even at (−500,
  // 900).
  const Case cases[] = {
      {"left edge keeps it at -39", hacer((TEnemigo4*)nullptr), -39, 200, true},
      {"left edge takes it at -41", hacer((TEnemigo4*)nullptr), -41, 200, false},
      {"map bounds: left", hacer((TEnemigo11*)nullptr), -21, 200, false},
      {"map bounds: right of the map", hacer((TEnemigo11*)nullptr), 4001, 200, false},
      {"map bounds: above", hacer((TEnemigo11*)nullptr), 300, -21, false},
      {"map bounds: below the map", hacer((TEnemigo11*)nullptr), 300, 481, false},
      {"map bounds: inside", hacer((TEnemigo11*)nullptr), 300, 470, true},
      {"screen rule: right", hacer((TEnemigo30*)nullptr), 751, 200, false},
      {"screen rule: below", hacer((TEnemigo30*)nullptr), 300, 501, false},
      {"screen rule: inside", hacer((TEnemigo30*)nullptr), 745, 495, true},
      {"formation 7 leaves rightwards", hacer((TEnemigo7*)nullptr), 751, 200, false},
      {"cells leave at -80", hacer((TEnemigo26*)nullptr), -81, 200, false},
      {"the pop-up gunner at -200", hacer((TEnemigo25*)nullptr), -201, 200, false},
      {"the pop-up gunner stays at -199", hacer((TEnemigo25*)nullptr), -199, 200, true},
      {"the bomb below the screen", hacer((TEnemigo13*)nullptr), 300, 501, false},
      {"the homing one has no rule", hacer((TEnemigo1*)nullptr), -500, 900, true},
      {"the tracker at -21", hacer((TEnemigo19*)nullptr), -21, 200, false},
      {"the tracker stays at -19", hacer((TEnemigo19*)nullptr), -19, 200, true},
      {"the fixed riser left behind", hacer((TEnemigo14*)nullptr), -21, 200, false},
      {"the fixed fly left behind", hacer((TEnemigo23*)nullptr), -21, 200, false},
  };
  // Wherever the camera is: an enemy that rides the scroll keeps a stage position beyond the camera's,
  // one fixed to the scenery is left behind as the camera moves on.
  const std::pair<double, double> camaras[] = {{0, 0}, {2000, 100}};
  for (const auto& [cx, cy] : camaras) {
    // The stage is offset by the negated camera position, and each case is placed at camera plus
    // screen position, so both cameras should give the same outcome.
    engine.setPosition(-cx, -cy);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " with the camera at x " + std::to_string(cx));
      TEnemigo& enemigo = c.make(*this);
      enemigo.x = cx + c.x;
      enemigo.y = cy + c.y;
      const platform::SpriteHandle handle = enemigo.handle();
      // A single 1 ms tick is enough for the leave rule to run.
      Tick(1);
      EXPECT_EQ(!Gone(handle), c.vivo);
      // Leaving must remove the sprite without creating a TExplosion.
      EXPECT_EQ(CountOf<ship::TExplosion>(), 0);  // leaving is no death
      engine.clear();
    }
  }
}

TEST_F(FlyingTypesTest, HomingTurnsAtMostATenthOfADegreePerMillisecond) {
  ship::TJugador& nave = LocalShip(300, 400);
  TEnemigo1& enemigo = Make<TEnemigo1>(500, 0);
  ship::CentreOn(enemigo, 500, nave.YCentro());  // level with the ship, to its right: heading 0
  enemigo.SeguirA(&nave);
  enemigo.Velocidad = 0;
  // A 10 ms tick while already on heading 0 leaves Angulo unchanged.
  Tick(10);
  EXPECT_DOUBLE_EQ(enemigo.Angulo, 0);
  nave.y -= 200;  // now above it: the heading turns towards -45 degrees and beyond
  // At the cap of 0.1 degrees per millisecond, 100 ms turns exactly 10 degrees, and angle then
  // reads 7.
  Tick(100);
  EXPECT_NEAR(enemigo.Angulo, 10, 1e-9);
  EXPECT_EQ(enemigo.angle, 7);
}

TEST_F(FlyingTypesTest, TheAcceleratorSpeedsUpToTwiceItsSpeedAndDriftsToItsShip) {
  ship::TJugador& nave = LocalShip(620, 450);
  TEnemigo2& enemigo = Make<TEnemigo2>(600, 100);
  enemigo.SeguirA(&nave);
  enemigo.Velocidad = 0.1;
  // 300 ticks of 16 ms are 4.8 s, enough for AceleracionX to reach its cap of 2 and for
  // AceleracionY to grow towards the ship 350 px below.
  Run(300, 16);
  EXPECT_DOUBLE_EQ(enemigo.AceleracionX, 2);
  EXPECT_GT(enemigo.AceleracionY, 0);
  EXPECT_GT(enemigo.y, 100);
}

TEST_F(FlyingTypesTest, AZigzagFormationTurnsAwayFromTheMiddleOfTheScreen) {
  for (const auto& [y, abajo] : {std::pair{300.0, true}, std::pair{200.0, false}}) {
    // At 0.5 px per ms it moves 8 px per tick, so from 325 it crosses x 320 and switches to Paso
    // 1.
    TEnemigo3& enemigo = Make<TEnemigo3>(325, y);
    enemigo.Velocidad = 0.5;
    Tick(16);  // passes X 320
    ASSERT_EQ(enemigo.Paso, 1);
    const double x = enemigo.x;
    Tick(16);
    EXPECT_GT(enemigo.x, x);
    // After turning it moves right, and its vertical direction depends on the side of the middle
    // it started on: 300 goes down, 200 goes up.
    EXPECT_EQ(enemigo.y > y, abajo) << y;
    engine.clear();
  }
}

TEST_F(FlyingTypesTest, SineMoversWaveOnlyWithAPeriod) {
  // Parametro1 is the period: 0 keeps y at 200, 64 makes it wave; either way it drifts left.
  for (const auto& [periodo, ondula] : {std::pair{0, false}, std::pair{64, true}}) {
    TEnemigo4& enemigo = Make<TEnemigo4>(600, 200);
    enemigo.Velocidad = 0.1;
    enemigo.Parametro1 = periodo;
    Run(20, 16);
    EXPECT_EQ(enemigo.y != 200, ondula) << periodo;
    EXPECT_LT(enemigo.x, 600);
    engine.clear();
  }
}

TEST_F(FlyingTypesTest, TheTurretLooksTowardsItsShip) {
  // The offset is the turret's centre minus the ship's centre: 0 gives frame 5, 90 and −90 give 4
  // and 6, 1000 and −1000 the ends 0 and 10, and −45 still falls in the middle frame 5.
  const std::pair<double, int> cases[] = {{0, 5}, {90, 4}, {-90, 6}, {1000, 0}, {-1000, 10}, {-45, 5}};
  for (const auto& [offset, frame] : cases) {
    ship::TJugador& nave = LocalShip(300, 200);
    TEnemigo5& torreta = Make<TEnemigo5>(0, 100);
    torreta.x = nave.XCentro() - torreta.width / 2.0 + offset;
    torreta.SeguirA(&nave);
    Tick(1);
    EXPECT_EQ(torreta.frame(), frame) << offset;
    engine.clear();
  }
}

TEST_F(FlyingTypesTest, AWalkerInTheAirFallsAtOneAndAHalfTimesItsSpeedUntilItStands) {
  Suelo(300);
  TEnemigo6& andador = Make<TEnemigo6>(300, 200);
  andador.Velocidad = 0.1;
  Tick(16);
  // Falling at 1.5 × 0.1 px per ms for 16 ms adds 2.4 px.
  EXPECT_DOUBLE_EQ(andador.y, 200 + 1.5 * 0.1 * 16);
  Run(60, 16);
  const double quieto = andador.y;
  // Once it stands, five more ticks leave y unchanged.
  Run(5, 16);
  EXPECT_DOUBLE_EQ(andador.y, quieto);
  EXPECT_LT(andador.y + andador.height - 4, 300);  // the probe inside its feet is clear
  EXPECT_GE(andador.y + andador.height + 4, 300);  // the one below them is in the floor
  EXPECT_LT(andador.x, 300);                       // it walks leftwards meanwhile
}

TEST_F(FlyingTypesTest, AWalkerStopsFiresOneAimedShotAndWalksOn) {
  Suelo(300);
  LocalShip(100, 100);
  TEnemigo6& andador = Make<TEnemigo6>(300, 276);
  andador.Velocidad = 0.05;
  andador.ProbabiDisparo = 4;
  azar.script = {1};  // it decides at once
  Tick(16);
  EXPECT_TRUE(andador.Disparando);
  EXPECT_FALSE(andador.ADerechas);    // the ship is to its left
  EXPECT_GE(andador.frame(), 7 + 4);  // shooting left
  const double x = andador.x;
  engine.scroll(3, 0);
  Run(40, 16);                     // 640 ms: the third step fires
  EXPECT_DOUBLE_EQ(andador.x, x);  // while firing it stands on the scenery
  // Exactly one aimed shot is fired, and none more after firing ends.
  EXPECT_EQ(CountOf<TDisparoEnemigoNormal1>(), 1);
  Run(40, 16);
  EXPECT_FALSE(andador.Disparando);
  EXPECT_EQ(CountOf<TDisparoEnemigoNormal1>(), 1);
}

TEST_F(FlyingTypesTest, TheLedgeWalkerTurnsAtAWall) {
  Suelo(300);
  Block(250, 200, 20, 100);  // a wall to its left
  TEnemigo8& andador = Make<TEnemigo8>(290, 276);
  andador.Velocidad = 0.05;
  // Starting at 290 facing left, it reaches the wall at 250–270, turns and ends right of it within
  // 480 ms.
  Run(30, 16);
  EXPECT_TRUE(andador.ADerechas);
  EXPECT_GT(andador.x, 270);
}

TEST_F(FlyingTypesTest, TheJumperLandsAndFiresThreeBulletsAwayFromTheGround) {
  Suelo(300);
  LocalShip(100, 100);
  TEnemigo9& saltador = Make<TEnemigo9>(400, 280);
  saltador.Velocidad = 0.1;
  // LagDisparos 2000 with 2560 ms of running lets one volley of three bullets appear, each with a
  // negative IncY, away from the floor below.
  saltador.LagDisparos = 2000;
  Tick(16);
  EXPECT_LT(saltador.y, 280);  // the jump starts upwards
  Run(160, 16);
  const std::vector<TDisparoEnemigoNormal2*> balas = Todos<TDisparoEnemigoNormal2>();
  ASSERT_EQ(balas.size(), 3u);
  for (const TDisparoEnemigoNormal2* bala : balas) EXPECT_LT(bala->IncY, 0);
  EXPECT_EQ(saltador.Direccion, -1);  // towards the ship
}

TEST_F(FlyingTypesTest, ABeamTurretLeftOfTheScreenDoesNothing) {
  // At x −30, left of the screen, neither timer advances and nothing fires despite a shot
  // probability of 4 and a script of a hundred 1s; moved to 300 it fires one TDisparoEnemigo2 with
  // its Disparo2 sound within 128 ms.
  TEnemigo10& torreta = Make<TEnemigo10>(-30, 200);
  torreta.ProbabiDisparo = 4;
  torreta.Parametro1 = 1;
  torreta.Preparar({});
  azar.script.assign(100, 1);
  Run(20, 16);
  EXPECT_EQ(torreta.LagDisparos, 0);
  EXPECT_EQ(torreta.Lag, 0);
  EXPECT_EQ(CountOf<TDisparoEnemigo2>(), 0);
  torreta.x = 300;
  Run(8, 16);
  EXPECT_EQ(CountOf<TDisparoEnemigo2>(), 1);
  EXPECT_EQ(sound.Count("Disparo2"), 1);
}

TEST_F(FlyingTypesTest, AimedTypesFlyAtTheirShipWithTheirLargerComponentAtTheirSpeed) {
  ship::TJugador& nave = LocalShip(100, 300);
  TEnemigo11& dardo = Make<TEnemigo11>(500, 100);
  dardo.Velocidad = 0.4;
  dardo.SeguirA(&nave);
  dardo.Preparar({});
  // The ship's centre is left of and below the dart with the x gap larger, so DespX takes the
  // whole speed −0.4 and DespY the speed scaled by the y gap over the x gap.
  EXPECT_DOUBLE_EQ(dardo.DespX, -0.4);
  EXPECT_NEAR(dardo.DespY, 0.4 * (nave.YCentro() - 100) / (500 - nave.XCentro()), 1e-12);
  // Sitting on the ship's centre: straight left rather than nowhere.
  dardo.x = nave.XCentro();
  dardo.y = nave.YCentro();
  dardo.Preparar({});
  EXPECT_DOUBLE_EQ(dardo.DespX, -0.4);
  EXPECT_DOUBLE_EQ(dardo.DespY, 0);
}

TEST_F(FlyingTypesTest, AHatchlingCannotBeHitUntilItHasHatched) {
  ship::TJugador& nave = LocalShip(100, 400);
  TEnemigo12& cria = Make<TEnemigo12>(400, 100);
  cria.Parametro1 = 2;  // 200 ms
  cria.Velocidad = 0.1;
  cria.Preparar({});
  // 160 ms is under the 200 ms wait: still untouchable, a Hit returns 1 without killing, and its
  // frame stays below 2.
  Run(10, 16);
  EXPECT_TRUE(cria.NoColision());
  EXPECT_EQ(cria.Hit(nave, cria.x, 1, cria.y), 1);
  EXPECT_FALSE(cria.HeMuerto);
  EXPECT_LT(cria.frame(), 2);
  const double x = cria.x;
  // 64 ms more passes the wait: Paso 2, collision on, hatched frames from 2, and it moves left.
  Run(4, 16);
  EXPECT_EQ(cria.Paso, 2);
  EXPECT_FALSE(cria.NoColision());
  EXPECT_GE(cria.frame(), 2);
  EXPECT_LT(cria.x, x);
}

TEST_F(FlyingTypesTest, BombsAndMissilesBurstOnTheSceneryOnlyAfterTheirWait) {
  struct Case {
    const char* name;
    std::function<TEnemigo&(FlyingTypesTest&)> make;
    int espera;
  };
  // espera is the delay in ms; Run(espera / 5, 5) covers it exactly (100 ticks for the bomb, 29
  // for the missile), and two more 5 ms ticks let it burst.
  const Case cases[] = {
      {"bomb", [](FlyingTypesTest& t) -> TEnemigo& { return t.Make<TEnemigo13>(300, 290); }, 500},
      {"missile", [](FlyingTypesTest& t) -> TEnemigo& { return t.Make<TEnemigo15>(300, 290); }, 145},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ship::TJugador& nave = LocalShip(100, 100);
    Block(0, 290, 800, 200);  // deep enough to hold it while it sinks
    TEnemigo& enemigo = c.make(*this);
    const platform::SpriteHandle handle = enemigo.handle();
    Run(c.espera / 5, 5);
    EXPECT_FALSE(Gone(handle));
    Run(2, 5);
    EXPECT_TRUE(Gone(handle));
    // Bursting on scenery scores nothing and drops no capsule.
    EXPECT_EQ(nave.Puntos, 0);
    EXPECT_EQ(Capsulas(), 0);
    engine.clear();
  }
}

TEST_F(FlyingTypesTest, ABombFallsUnderGravityAndUpsideDownFallsUp) {
  for (const bool bocaBajo : {false, true}) {
    TEnemigo13& bomba = Make<TEnemigo13>(300, 200);
    stage::TBRMEvento evento;
    evento.Temporal1 = 50;
    evento.Temporal2 = 0;  // up at 50/256 px per ms at first
    bomba.Parametro1 = bocaBajo ? 1 : 0;
    bomba.Preparar(evento);
    Tick(16);
    // Under normal gravity the upward start lifts it first, then it falls below 200; upside down,
    // with Parametro1 1, both signs reverse, and x stays at 300.
    EXPECT_EQ(bomba.y < 200, !bocaBajo);
    Run(60, 16);
    EXPECT_EQ(bomba.y > 200, !bocaBajo);
    EXPECT_DOUBLE_EQ(bomba.x, 300);
    engine.clear();
  }
}

TEST_F(FlyingTypesTest, TheRiserClimbsPastItsShipThenFliesOffAtTwiceItsSpeed) {
  ship::TJugador& nave = LocalShip(100, 100);
  TEnemigo14& riser = Make<TEnemigo14>(500, 400);
  riser.Velocidad = 0.2;
  riser.SeguirA(&nave);
  riser.Preparar({});
  // Preparar sets Subo, and the riser climbs straight for the first 320 ms with x unchanged.
  EXPECT_TRUE(riser.Subo);
  Run(20, 16);
  EXPECT_DOUBLE_EQ(riser.x, 500);
  Run(100, 16);
  EXPECT_LT(riser.YCentro(), nave.YCentro());
  const double x = riser.x;
  const double y = riser.y;
  Tick(10);
  // Past the ship it flies left at twice 0.2 px per ms: 10 ms × 0.4 = 4 px, with y held.
  EXPECT_DOUBLE_EQ(riser.x, x - 4);
  EXPECT_DOUBLE_EQ(riser.y, y);
}

TEST_F(FlyingTypesTest, TheHatchOpensAndReleasesFiveDebrisWithFreshIdentifiers) {
  // Built with identifier 9; after 2080 ms it has released its debris and is closing again.
  TEnemigo16& hatch = Make<TEnemigo16>(400, 200, 9);
  Run(130, 16);
  const std::vector<TEnemigo17*> piezas = Todos<TEnemigo17>();
  ASSERT_EQ(piezas.size(), 5u);
  std::vector<double> despY;
  for (const TEnemigo17* p : piezas) {
    EXPECT_DOUBLE_EQ(p->DespX, -0.125);
    EXPECT_NE(p->IDEnemigo, hatch.IDEnemigo);
    despY.push_back(p->DespY);
  }
  std::sort(despY.begin(), despY.end());
  // With g = −0.125, the lowest, middle and highest DespY are (g − 1)/8 = −0.140625, g/8 =
  // −0.015625 and (g + 1)/8 = 0.109375.
  const double g = -2 / 16.0;
  EXPECT_DOUBLE_EQ(despY[0], (g - 1) / 8);
  EXPECT_DOUBLE_EQ(despY[2], g / 8);
  EXPECT_DOUBLE_EQ(despY[4], (g + 1) / 8);
  EXPECT_EQ(hatch.Paso, 3);  // closing again
}

TEST_F(FlyingTypesTest, DebrisSpinsBySixteenthsOfAMillisecond) {
  TEnemigo17& pieza = Make<TEnemigo17>(400, 200);
  // At one step per 16 ms, four 8 ms ticks make 32 ms and angle 2; debris is worth no points.
  Run(4, 8);
  EXPECT_EQ(pieza.angle, 2);
  EXPECT_EQ(pieza.PuntosMuerte, 0);
}

TEST_F(FlyingTypesTest, ThePatrollerTurnsEarlyWhenTheSceneryBlocksItsWay) {
  // At y 22 the patroller starts on Paso 0; a block placed 15 px left of it, from y 0 to 60, makes
  // it turn to Paso 1 and head down.
  TEnemigo18& patrulla = Make<TEnemigo18>(300, 22);
  patrulla.Velocidad = 0.1;
  Tick(16);
  EXPECT_EQ(patrulla.Paso, 0);
  Block(patrulla.x - 15, 0, 10, 60);
  Tick(16);
  EXPECT_EQ(patrulla.Paso, 1);
  const double y = patrulla.y;
  Tick(16);
  EXPECT_GT(patrulla.y, y);  // down the left band
}

TEST_F(FlyingTypesTest, TheTrackerSteersByHowFarItsShipIs) {
  struct Case {
    double d;
    double paso;  // of Velocidad x e
    int giro;
  };
  // d is how far the ship's centre lies below the enemy's centre; the 10 ms step at Velocidad 0.1
  // would be 1 px, scaled by 0.25, 0.5 or 1 as d grows, with tilt 0, −15 or −30, and the signs
  // mirror for a ship above.
  const Case cases[] = {{30, 0.25, 0},  {75, 0.5, -15},  {300, 1, -30},
                        {-300, -1, 30}, {-75, -0.5, 15}, {-30, -0.25, 0}};
  for (const Case& c : cases) {
    ship::TJugador& nave = LocalShip(100, 200);
    TEnemigo19& enemigo = Make<TEnemigo19>(500, 0);
    enemigo.y = nave.YCentro() - c.d - enemigo.height / 2.0;
    enemigo.Velocidad = 0.1;
    enemigo.SeguirA(&nave);
    const double y = enemigo.y;
    Tick(10);
    EXPECT_NEAR(enemigo.y - y, c.paso, 1e-9) << c.d;
    EXPECT_EQ(enemigo.angle, c.giro) << c.d;
    engine.clear();
  }
}

TEST_F(FlyingTypesTest, TheBouncerTurnsBackAtTheFloor) {
  Suelo(300);
  TEnemigo20& rebote = Make<TEnemigo20>(600, 270);
  stage::TBRMEvento evento;
  evento.Temporal2 = 14;  // down at 0.5
  rebote.Preparar(evento);
  rebote.Velocidad = 1;
  // Starting 30 px above the floor and falling, it bounces within 30 ms: VelY turns negative and y
  // stays above 290.
  Run(3, 10);
  EXPECT_LT(rebote.VelY, 0);
  EXPECT_LT(rebote.y, 290);
}

TEST_F(FlyingTypesTest, TheBouncingBombBurstsOnTheGroundBelowIt) {
  Suelo(300);
  TEnemigo21& bomba = Make<TEnemigo21>(300, 250);
  bomba.VelY = -0.1;  // falling
  const platform::SpriteHandle handle = bomba.handle();
  // 640 ms brings it down to the floor at 300, where it bursts without dropping a capsule.
  Run(40, 16);
  EXPECT_TRUE(Gone(handle));
  EXPECT_EQ(Capsulas(), 0);
}

TEST_F(FlyingTypesTest, TheLoopingFormationHoldsTheHeightOfItsHalf) {
  // Starting in the upper half at 150 it holds y 50; starting in the lower half at 300 it holds
  // 430 − 20 = 410.
  for (const auto& [y, altura] : {std::pair{150.0, 50.0}, std::pair{300.0, 430.0 - 20}}) {
    TEnemigo22& enemigo = Make<TEnemigo22>(600, y);
    enemigo.Velocidad = 0.2;
    enemigo.Preparar({});
    // 1600 ms at that height is still Paso 0; another 1600 ms starts the loop.
    Run(100, 16);
    EXPECT_DOUBLE_EQ(enemigo.y, altura) << y;
    EXPECT_EQ(enemigo.Paso, 0);
    Run(100, 16);
    EXPECT_GE(enemigo.Paso, 1);
    engine.clear();
  }
}

TEST_F(FlyingTypesTest, TheFlyDartsTowardsItsShip) {
  ship::TJugador& nave = LocalShip(100, 200);
  TEnemigo23& mosca = Make<TEnemigo23>(600, 200);
  mosca.SeguirA(&nave);
  azar.script = {0, 800, 3, 3};  // a dart of 1000 ms, aimed straight
  Tick(16);
  Run(30, 16);
  // After 496 ms it has darted left, and XX is negative.
  EXPECT_LT(mosca.x, 600);
  EXPECT_LT(mosca.XX, 0);
}

TEST_F(FlyingTypesTest, TheHopperJumpsOverAShipThatPassesBehindIt) {
  Suelo(300);
  ship::TJugador& nave = LocalShip(100, 250);
  TEnemigo24& saltarin = Make<TEnemigo24>(300, 276);
  saltarin.Velocidad = 0.05;
  nave.x = saltarin.XCentro() + 120 - nave.width / 2.0;  // behind it: it walks left
  Tick(16);
  EXPECT_TRUE(saltarin.Saltando);
  EXPECT_TRUE(saltarin.ADerechas);
  Run(5, 16);
  // 80 ms into the jump it is above its standing y of 276.
  EXPECT_LT(saltarin.y, 276);
}

TEST_F(FlyingTypesTest, ThePopUpGunnerWaitsUnhurtComesOutAndFiresARing) {
  ship::TJugador& nave = LocalShip(100, 100);
  TEnemigo25& gunner = Make<TEnemigo25>(400, 300);
  gunner.Parametro1 = 3;
  gunner.Velocidad = 0.5;
  gunner.Preparar({});
  // 160 ms after Preparar it is still hidden: a Hit returns 1 and does not kill it.
  Run(10, 16);
  EXPECT_EQ(gunner.Hit(nave, gunner.x, 1, gunner.y), 1);
  EXPECT_FALSE(gunner.HeMuerto);
  Run(20, 16);
  // By 480 ms it has come out to y 250 or above, fired a ring of six bullets and become killable.
  EXPECT_EQ(CountOf<TDisparoEnemigoNormal2>(), 6);
  EXPECT_LE(gunner.y, 250);
  EXPECT_TRUE(gunner.PuedoMorir);
}

// Offline and on the host the new half takes the table's next identifier; a client makes its own half
// outside the table, so the entry the host will fill (here already held by a synchronised enemy) and
// the counter the stage's repeated events draw from stay the host's.
TEST_F(FlyingTypesTest, ACellSplitsOnceIntoACellWithAFreshIdentifierOnlyWhereTheTableIsDecided) {
  struct Caso {
    bool conectado;
    bool servidor;
  };
  for (const Caso caso : {Caso{false, false}, Caso{true, true}, Caso{true, false}}) {
    SCOPED_TRACE(std::to_string(caso.conectado) + std::to_string(caso.servidor));
    messages.connected = caso.conectado;
    messages.server = caso.servidor;
    // Empezar(10, 0) leaves the table's last identifier at 10, as the client case reads back.
    motor.Table().Empezar(10, 0);
    TEnemigo26& celula = Make<TEnemigo26>(300, 200, 5);
    TEnemigo26& sincronizada = Make<TEnemigo26>(600, 400, 11);  // what the host calls 11
    sincronizada.Tiempo = 100000;                                // it does not split in this test
    // Tiempo and Lag are set so cell 5 splits within these ticks, while cell 11's far larger
    // Tiempo keeps it whole.
    celula.Tiempo = 100;
    celula.Lag = 101;
    Tick(16);
    Run(20, 16);
    const std::vector<TEnemigo26*> celulas = Todos<TEnemigo26>();
    ASSERT_EQ(celulas.size(), 3u);
    const TEnemigo26* hija = nullptr;
    // The child is whichever cell is neither of the two made here.
    for (const TEnemigo26* c : celulas) hija = c != &celula && c != &sincronizada ? c : hija;
    ASSERT_NE(hija, nullptr);
    EXPECT_EQ(motor.Table().Enemigo(5), &celula);
    EXPECT_EQ(motor.Table().Enemigo(11), &sincronizada);
    EXPECT_FALSE(celula.PrimeraPasada);
    if (caso.conectado && !caso.servidor) {
      EXPECT_EQ(motor.Table().UltimoID, 10);
      EXPECT_EQ(hija->IDEnemigo, 0);
      EXPECT_EQ(motor.Table().Enemigo(0), nullptr);
    } else {
      // 11 is held: the next free one.
      EXPECT_EQ(hija->IDEnemigo, 12);
      EXPECT_EQ(motor.Table().Enemigo(12), hija);
    }
    // Kills all three and ticks once so the next case starts from an empty stage.
    for (TEnemigo26* c : celulas) c->kill();
    Tick(16);
  }
}

TEST_F(FlyingTypesTest, TheOrbiterEntersBySubtypeThenCirclesAndDashes) {
  ship::TJugador& nave = LocalShip(100, 240);
  TEnemigo27& orbita = Make<TEnemigo27>(600, 230, 1, "C");  // "C" comes in from the right
  orbita.Velocidad = 0.5;
  orbita.Parametro1 = 2;
  // 640 ms at 0.5 px per ms brings it in to Paso 1 with its centre at x 330 or less.
  Run(40, 16);
  EXPECT_EQ(orbita.Paso, 1);
  EXPECT_LE(orbita.XCentro(), 330);
  orbita.Velocidad = 0.05;  // a small circle keeps it on the stage
  Run(100, 16);
  // The dash heads left, so DespX is negative.
  EXPECT_EQ(orbita.Paso, 2);
  EXPECT_LT(orbita.DespX, 0);
  (void)nave;
}

TEST_F(FlyingTypesTest, AWallGrowingRightwardsStopsAtAnOccupiedCell) {
  TEnemigo28& bloque = Make<TEnemigo28>(140, 100, 2);  // already there, inactive
  TEnemigo28& pared = Make<TEnemigo28>(100, 100, 1);
  pared.Parametro1 = 5;
  pared.Parametro2 = 2;
  // The wall starts at 100 with Parametro1 5 and Parametro2 2; after 800 ms the row at y 100 holds
  // only 100, 120 and the block's 140, so growth stops at the taken cell with 20 px between cells.
  pared.Preparar({});
  Run(50, 16);
  std::vector<double> xs;
  for (const TEnemigo28* celda : Todos<TEnemigo28>()) {
    EXPECT_DOUBLE_EQ(celda->y, 100);
    xs.push_back(celda->x);
  }
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, (std::vector<double>{100, 120, 140}));
  // The wall gives no capsule.
  EXPECT_EQ(pared.DaCapsula, 0);
  (void)bloque;
}

TEST_F(FlyingTypesTest, TheMineStopsOnTheSceneryOrSticksToAnInstallation) {
  Block(300, 150, 100, 100);
  TEnemigo29& mina = Make<TEnemigo29>(320, 180);
  mina.DespX = -0.1;
  // A mine moving left inside a block stops, with DespX set to 0.
  Run(8, 16);
  EXPECT_DOUBLE_EQ(mina.DespX, 0);
  // A fake enemy in the bases list stands as an installation; a mine made with a third argument of
  // 2 sticks to it and keeps its y offset DiferenciaY as the base moves down 30.
  ship::testing::FakeEnemy& base = Enemigo(500, 300, 40, 40, &bases);
  TEnemigo29& pegada = Make<TEnemigo29>(510, 310, 2);
  Run(8, 16);
  EXPECT_TRUE(pegada.EstoyPegado);
  base.y += 30;
  Tick(16);
  EXPECT_DOUBLE_EQ(pegada.y - base.y, pegada.DiferenciaY);
  // The installation goes first: the mine stays where it was.
  const double y = pegada.y;
  base.kill();
  Run(2, 16);
  EXPECT_DOUBLE_EQ(pegada.y, y);
}

TEST_F(FlyingTypesTest, TheFragmentingMissileBurstsIntoFourBulletsOnlyWhenShotOnScreen) {
  for (const auto& [x, balas] : {std::pair{300.0, 4}, std::pair{-50.0, 0}}) {
    // Matar on screen at x 300 bursts into four bullets; off screen at −50 it makes none.
    TEnemigo30& misil = Make<TEnemigo30>(x, 200);
    misil.Matar();
    EXPECT_EQ(CountOf<TDisparoEnemigoNormal2>(), balas) << x;
    engine.clear();
  }
}

TEST_F(FlyingTypesTest, TheCarrierBecomesItsCapsuleOnItsFirstMove) {
  // Parametro1 3 and z 9 pass to the capsule it turns into on its first tick, along with its 20 px
  // width and its picture Enemy31A; no explosion is made.
  TEnemigo31& portador = Make<TEnemigo31>(300, 200, 1, "A", 0);
  portador.Parametro1 = 3;
  portador.setZ(9);
  const platform::SpriteHandle handle = portador.handle();
  Tick(16);
  EXPECT_TRUE(Gone(handle));
  const std::vector<ship::TCapsula*> capsulas = Todos<ship::TCapsula>();
  ASSERT_EQ(capsulas.size(), 1u);
  EXPECT_EQ(capsulas[0]->Tipo, 3);
  EXPECT_EQ(capsulas[0]->z(), 9);
  EXPECT_EQ(capsulas[0]->width, 20);
  EXPECT_EQ(capsulas[0]->picture()->name(), "Enemy31A");
  EXPECT_EQ(CountOf<ship::TExplosion>(), 0);
}

TEST_F(FlyingTypesTest, TheThiefTakesTrailingOptionsButNeverTheNoseOne) {
  ship::TJugador& nave = LocalShip(100, 200);
  // Two added options plus the nose one make three once a tick has run.
  nave.AddOption();
  nave.AddOption();
  nave.NumOption = 2;
  Tick(16);
  ASSERT_EQ(nave.ListaOptions.size(), 3u);
  ship::TOption* nariz = nave.Option(0);
  ship::TOption* primera = nave.Option(1);
  ship::TOption* segunda = nave.Option(2);
  // The trailing options are moved apart so the thief touches one at a time.
  primera->x = 400;
  primera->y = 100;
  segunda->x = 400;
  segunda->y = 300;
  TEnemigo32& ladron = Make<TEnemigo32>(0, 0);
  // On the nose option it takes nothing and does not kill the ship.
  ship::CentreOn(ladron, nariz->XCentro(), nariz->YCentro());
  Tick(16);
  EXPECT_EQ(nave.ListaOptions.size(), 3u);
  EXPECT_EQ(nave.LagMuriendo, 0);  // it never kills on contact
  ship::CentreOn(ladron, segunda->XCentro(), segunda->YCentro());
  Tick(16);
  // On the second trailing option it removes one, lowering NumOption to 1 and playing RobarOption
  // once.
  EXPECT_EQ(nave.ListaOptions.size(), 2u);
  EXPECT_EQ(nave.NumOption, 1);
  EXPECT_EQ(sound.Count("RobarOption"), 1);
}

}  // namespace
}  // namespace vantrix::enemies
