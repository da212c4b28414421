/*
 * Makes each boss type through the factory on the enemies' test world and checks what it does tick
 * by tick. This covers cores that open and fall, the shots and enemies each boss makes, how it
 * leaves when beaten or freed, and the values a host sends and a client takes in. Tests set a
 * boss's fields right after making it to force one path, then run 16 ms ticks with Tick or Run and
 * count the sprites of each kind. Loops over several cases clear the engine between them, so one
 * case's sprites do not carry into the next.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "enemies/enemy_factory.h"
#include "enemies/laser_shots.h"
#include "enemies/aimed_enemies.h"
#include "enemies/bullet_shots.h"
#include "enemies/fortress_boss.h"
#include "enemies/hunter_boss.h"
#include "enemies/bomb_enemies.h"
#include "enemies/installation.h"
#include "enemies/jumper_boss.h"
#include "enemies/rising_bosses.h"
#include "enemies/shell_boss.h"
#include "enemies/swinging_boss.h"
#include "enemies/two_armed_boss.h"
#include "enemies/wall_boss.h"
#include "boss_fixture.h"
#include "shell/log_capture.h"
#include "ship/explosion.h"
#include "ship/ship_sprite.h"

namespace vantrix::enemies {
namespace {

using testing::BossesTest;
using testing::kLadoCore;

TEST_F(BossesTest, TheMainCoreOpensOnlyAfterTheSubCoresAndTheLockAndThenOverTwoSeconds) {
  ship::TJugador& nave = LocalShip(100, 100);
  Core(1, 80, 60);
  Core(2, 40, 20, 2, 2);  // stands 4 hits
  TMonstruo1& jefe = Jefe();
  EXPECT_FALSE(jefe.SubCoresMuertos);
  Tick(16);
  EXPECT_EQ(AlCore(jefe, nave, 1, 3), 3);  // a boss absorbs every shot
  // While a sub-core stands, the locked main core counts no hits.
  EXPECT_EQ(jefe.Cores[1].Toques, 0);
  for (int k = 0; k < 4; ++k) AlCore(jefe, nave, 2);
  EXPECT_TRUE(jefe.Cores[2].Caido());
  Tick(16);
  // The sub-core's fall shows on the next tick, which also locks the main core.
  EXPECT_TRUE(jefe.SubCoresMuertos);
  EXPECT_TRUE(jefe.CoreBloqueado);
  EXPECT_EQ(SpriteCore(jefe, 1).frame(), 0);
  EXPECT_EQ(SpriteCore(jefe, 2).frame(), 3);  // down: its last frame
  PasarBloqueo(jefe);
  Tick(16);
  EXPECT_FALSE(jefe.CoreBloqueado);
  AlCore(jefe, nave, 1);
  EXPECT_EQ(jefe.Cores[1].Toques, 0);  // still opening
  int ms = 16;
  // The main core's frame follows PosCoreBloqueado. Reaching 4 takes about 2048 ms, some 512 ms a
  // frame.
  while (jefe.PosCoreBloqueado < 4) {
    Tick(16);
    ms += 16;
    EXPECT_EQ(SpriteCore(jefe, 1).frame(), std::min(static_cast<int>(jefe.PosCoreBloqueado), 4));
  }
  EXPECT_NEAR(ms, 2048, 16);
  AlCore(jefe, nave, 1);
  // With NHits 1 and one frame, the open main core falls at its first hit.
  EXPECT_TRUE(jefe.HeMuerto);
  EXPECT_EQ(nave.Puntos, 5 * 100 + 5000);  // four hits on core 2, one on core 1, and the kill
}

// AguanteToques is NHits times the core's frame count: 5 × 2 × 2 = 20.
TEST_F(BossesTest, ACoreOfTwoByTwoFramesAndFiveHitsStandsTwentyAndShowsItsDamage) {
  ship::TJugador& nave = LocalShip(100, 100);
  Info().NHits = 5;
  Core(1, 80, 60);
  Core(2, 40, 20, 2, 2);
  TMonstruo1& jefe = Jefe();
  EXPECT_EQ(jefe.Cores[2].AguanteToques, 20);
  // The expected frames match Toques × 3 / 20 rounded down, e.g. 13 × 3 / 20 = 1.95 gives frame 1.
  // Frame 3, the last, comes only at twenty hits.
  const std::pair<int, int> tabla[] = {{0, 0}, {6, 0}, {7, 1}, {13, 1}, {14, 2}, {19, 2}, {20, 3}};
  for (const auto& [toques, frame] : tabla) {
    while (jefe.Cores[2].Toques < toques) AlCore(jefe, nave, 2);
    Tick(16);
    EXPECT_EQ(SpriteCore(jefe, 2).frame(), frame) << toques;
  }
}

TEST_F(BossesTest, HitLimitsAreAtLeastOneAndMinusOneNeverFalls) {
  struct Case {
    int nhits;
    std::int16_t aguante;
    bool muere;  // the first hit on the open core brings it down
  };
  // The core has 2 × 1 frames. 0 is raised to one hit and 1 gives 2. 20000 × 2 and -1 both end at
  // 32767, which the 30000-power shot cannot bring down.
  const Case cases[] = {{-1, 32767, false}, {0, 1, true}, {1, 2, true}, {20000, 32767, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nhits);
    ship::TJugador& nave = LocalShip(100, 100);
    Info().NHits = c.nhits;
    Core(1, 80, 60, 2, 1);
    TMonstruo1& jefe = Jefe();
    EXPECT_EQ(jefe.Cores[1].AguanteToques, c.aguante);
    PasarBloqueo(jefe);
    // 140 ticks, 2240 ms, let the main core finish opening.
    Run(140, 16);
    AlCore(jefe, nave, 1, 30000);
    EXPECT_EQ(jefe.HeMuerto, c.muere);
    engine.clear();
  }
}

// The strips are replaced: the sub-core gets one frame and the main core four, instead of the
// fixture's eight and four. The one-frame sub-core stays at frame 0 after a hit.
TEST_F(BossesTest, AOneFrameSubCoreAndAFourFrameMainCoreShowFramesTheyHave) {
  ship::TJugador& nave = LocalShip(100, 100);
  mapa->DXImageListEnemigos->add("BosCo01A1", ship::testing::SolidStrip(kLadoCore, kLadoCore, 4), {kLadoCore, kLadoCore});
  mapa->DXImageListEnemigos->add("BosCo01A2", ship::testing::SolidStrip(kLadoCore, kLadoCore, 1), {kLadoCore, kLadoCore});
  Info().NHits = 4;
  Core(1, 80, 60);
  Core(2, 40, 20);
  TMonstruo1& jefe = Jefe();
  AlCore(jefe, nave, 2);
  Tick(16);
  EXPECT_EQ(SpriteCore(jefe, 2).frame(), 0);
  for (int k = 0; k < 3; ++k) AlCore(jefe, nave, 2);
  PasarBloqueo(jefe);
  Run(140, 16);
  AlCore(jefe, nave, 1);
  Tick(16);
  // One hit on the opened four-frame main core shows frame 3, the last of its strip.
  EXPECT_EQ(SpriteCore(jefe, 1).frame(), 3);
}

TEST_F(BossesTest, AMissingCorePictureIsLoggedAndOnlyTheMainCoreStaysEnabled) {
  vantrix::testing::LogCapture log;
  Core(1, 80, 60);
  Core(3, 40, 20);
  Core(4, 40, 100);
  TMonstruo1& jefe = Jefe();
  EXPECT_TRUE(jefe.Cores[1].Enabled);
  EXPECT_FALSE(jefe.Cores[3].Enabled);  // no "BosCo01A3" nor anything to stand in
  EXPECT_FALSE(jefe.Cores[4].Enabled);
  // With cores 3 and 4 disabled, no sub-core is left to hold back the main core.
  EXPECT_TRUE(jefe.SubCoresMuertos);
  const std::vector<std::string> lineas = log.lines();
  EXPECT_NE(std::find(lineas.begin(), lineas.end(), "ERROR al cargar el gráfico del core del bosss"), lineas.end());
}

// A beaten end-of-stage boss keeps falling while the stage stays in ejFase. Its last seen y is at
// most 460. Only once its sprite is gone does the stage turn to ejFinFase.
TEST_F(BossesTest, ABeatenBossFallsAndEndsTheStageOnlyBelowItsShipsView) {
  for (const bool conNave : {true, false}) {
    SCOPED_TRACE(conNave);
    shell.EstadoJuego = shell::EstadoJuego::ejFase;
    ship::TJugador& nave = LocalShip(100, 100);
    Core(1, 80, 60);
    TMonstruo1& jefe = Jefe(true);
    PasarBloqueo(jefe);
    Run(140, 16);
    AlCore(jefe, nave, 1);
    ASSERT_TRUE(jefe.HeMuerto);
    if (!conNave) nave.kill();  // nobody left to follow: the camera's view counts
    const platform::SpriteHandle handle = jefe.handle();
    double ultimaY = jefe.y;
    while (!Gone(handle)) {
      EXPECT_EQ(shell.EstadoJuego, shell::EstadoJuego::ejFase);
      ultimaY = jefe.y;
      Tick(16);
    }
    EXPECT_LE(ultimaY, 460);
    EXPECT_EQ(shell.EstadoJuego, shell::EstadoJuego::ejFinFase);
    EXPECT_FALSE(SpriteCore(jefe, 1).visible);
    engine.clear();
  }
}

// Mouth 1 ends in kind 1 and mouth 7 in kind 2. The counts below show the closed shell firing only
// the kind-1 mouth, with Disparo1, and the open shell only the kind-2 mouth, with Disparo2.
TEST_F(BossesTest, TheShellFiresItsClosedMouthsOrItsOpenOnesAndNoneWithoutAShip) {
  Info().PosLasers[1] = {true, 10, 40, 1};
  Info().PosLasers[7] = {true, 60, 40, 2};
  Info().Laser1Delay = 100;
  Info().AnimSpeed = 1 / 100.0;  // the shell turns in 300 ms
  for (const bool abierto : {false, true}) {
    SCOPED_TRACE(abierto);
    ship::TJugador& nave = LocalShip(100, 100);
    TMonstruo1& jefe = Jefe();
    jefe.ProbabiDisparo = 1;
    jefe.LagDisparos = -100000;  // no firing until the shell is set
    jefe.Abierto = abierto;
    jefe.Cambiando = true;
    Run(300, 16);
    ASSERT_FALSE(jefe.Cambiando);
    // LagCambiar is pushed far back so the shell does not turn again, and LagDisparos far ahead so
    // the next tick fires.
    jefe.LagCambiar = -100000;
    jefe.LagDisparos = 100000;
    Tick(16);
    EXPECT_EQ(CountOf<TDisparoEnemigo1>(), abierto ? 0 : 1);
    EXPECT_EQ(CountOf<TDisparoEnemigo2>(), abierto ? 1 : 0);
    EXPECT_EQ(sound.Count(abierto ? "Disparo2" : "Disparo1"), 1);
    nave.kill();
    jefe.LagDisparos = 100000;
    Tick(16);
    Tick(16);
    // Once the ship is dead, two more ticks add no shot to the one already made.
    EXPECT_EQ(CountOf<TDisparoEnemigo1>() + CountOf<TDisparoEnemigo2>(), 1);
    engine.clear();
    sound.played.clear();
  }
}

TEST_F(BossesTest, RisingBossesComeUpFromBelowAndStartTheShellsWaitWhereTheyStop) {
  for (const int tipo : {2, 10}) {
    SCOPED_TRACE(tipo);
    LocalShip(100, 100);
    mapa->DXImageListEnemigos->add(stage::NombreImagenEnemigo('M', tipo, 'A'), ship::testing::SolidStrip(100, 80), {100, 80});
    auto& jefe = dynamic_cast<RisingBoss&>(Hacer(tipo));
    EXPECT_DOUBLE_EQ(jefe.y, 700);
    jefe.Velocidad = 0.5;
    // As a connected server, the test side sends the boss's frames.
    messages.connected = true;
    messages.server = true;
    int ticks = 0;
    while (jefe.Paso == 0 && ticks < 200) {
      // The frames are cleared before each tick, so the last one kept comes from the tick the boss
      // stopped.
      online.tramas.clear();
      Tick(16);
      ++ticks;
    }
    EXPECT_LT(jefe.YCentro(), 240);
    EXPECT_GT(jefe.YCentro(), 230);
    EXPECT_EQ(jefe.Lag, 16);  // started again where it stopped
    ASSERT_FALSE(online.tramas.empty());
    EXPECT_EQ(online.tramas.back().bytes[10], RisingBoss::kValorLlegada);
    // The same value arriving through RecibirValoresOnline starts the wait again from zero.
    jefe.RecibirValoresOnline(RisingBoss::kValorLlegada, 0, 0);
    EXPECT_EQ(jefe.Lag, 0);
    messages.connected = false;
    engine.clear();
  }
}

TEST_F(BossesTest, TheRisingGunshipFiresEveryMouthAndHoldsStillHalfASecondAfter) {
  ship::TJugador& nave = LocalShip(100, 100);
  InfoDe(2).PosLasers[1] = {true, 10, 40, 2};
  InfoDe(2).PosLasers[2] = {true, 10, 60, 2};
  InfoDe(2).Laser2Delay = 2000;  // no second burst in this test
  mapa->DXImageListEnemigos->add("Boss_02A", ship::testing::SolidStrip(100, 80), {100, 80});
  auto& jefe = dynamic_cast<TMonstruo2&>(Hacer(2));
  jefe.y = 150;
  jefe.Paso = 1;
  jefe.Velocidad = 0.1;
  jefe.ProbabiDisparo = 1;
  // A huge LagDisparos makes the first tick fire.
  jefe.LagDisparos = 1000000;
  Tick(16);
  EXPECT_EQ(CountOf<TDisparoEnemigo2>(), 2);
  EXPECT_EQ(sound.Count("Disparo2"), 1);  // only the first mouth sounds
  EXPECT_EQ(jefe.DireccionY, -1);         // below its ship: up
  const double y = jefe.y;
  // The ship is at y 100 and the gunship at 150, so it heads up. It stays put for 30 ticks (480
  // ms) and has moved after 40 (640 ms).
  Run(30, 16);
  EXPECT_DOUBLE_EQ(jefe.y, y);
  Run(10, 16);
  EXPECT_LT(jefe.y, y);
  (void)nave;
}

TEST_F(BossesTest, TheWallWakesWhenItsLockLiftsThenFiresMissilesAndGoesAtOnceWhenBeaten) {
  ship::TJugador& nave = LocalShip(100, 100);
  stage::TBRMInfoBoss& info = InfoDe(6);
  info.NHits = 1;
  info.PosCores[1] = {};
  info.PosCores[1].Enabled = true;
  info.PosCores[1].X = 40;
  info.PosCores[1].Y = 40;
  for (int m = 1; m <= 3; ++m) info.PosLasers[static_cast<std::size_t>(m)] = {true, 5, 20 * m, 1};
  mapa->DXImageListEnemigos->add("Boss_06A", ship::testing::SolidStrip(100, 200, 4), {100, 200});
  mapa->DXImageListEnemigos->add("BosCo06A1", ship::testing::SolidStrip(kLadoCore, kLadoCore, 8), {kLadoCore, kLadoCore});
  auto& jefe = dynamic_cast<TMonstruo6&>(Hacer(6, true));
  jefe.y = 100;
  jefe.Velocidad = 0.05;
  jefe.ProbabiDisparo = 10;
  // Before its lock has passed, the wall neither wakes nor fires, even with ProbabiDisparo 10.
  Run(100, 16);
  EXPECT_FALSE(jefe.Desbloqueado);
  EXPECT_EQ(CountOf<TEnemigo15>(), 0);
  PasarBloqueo(jefe);
  Run(2, 16);  // the lock lifts in the first, the wall wakes in the second
  EXPECT_TRUE(jefe.Desbloqueado);
  EXPECT_EQ(jefe.animStart, 1);
  Tick(16);
  ASSERT_EQ(CountOf<TEnemigo15>(), 3);
  for (const TEnemigo15* misil : Todos<TEnemigo15>()) EXPECT_DOUBLE_EQ(misil->DespX, -0.15);
  Run(140, 16);
  AlCore(jefe, nave, 1);
  ASSERT_TRUE(jefe.HeMuerto);
  const platform::SpriteHandle handle = jefe.handle();
  // Unlike type 1, an end-of-stage wall is gone on the very next tick and the stage ends.
  Tick(16);
  EXPECT_TRUE(Gone(handle));  // no fall
  EXPECT_EQ(shell.EstadoJuego, shell::EstadoJuego::ejFinFase);
}

TEST_F(BossesTest, TheFortressFallsWithItsLastSupportAndReportsTheSupportsItLoses) {
  ship::TJugador& nave = LocalShip(100, 100);
  InfoDe(9).NHits = 2;
  mapa->DXImageListEnemigos->add("Boss_09A", ship::testing::SolidStrip(120, 100), {120, 100});
  mapa->DXImageListEnemigos->add("Bos2_09A", ship::testing::SolidStrip(20, 30), {20, 30});
  mapa->DXImageListEnemigos->add("Bos3_09A", ship::testing::SolidStrip(20, 30), {20, 30});
  auto& jefe = dynamic_cast<TMonstruo9&>(Hacer(9, true));
  messages.connected = true;
  messages.server = true;
  Tick(16);
  std::vector<TPiezaBase*> soportes;
  // Supports 1 to 3 sit on top, raised by their 30-pixel height, and 4 to 6 sit under the
  // fortress's bottom edge. Support 2 is centred and support 3 flush with the right edge.
  for (int i = 1; i <= TMonstruo9::kSoportes; ++i) {
    auto* soporte = ship::Resolve<TPiezaBase>(engine, jefe.Soporte[static_cast<std::size_t>(i)]);
    ASSERT_NE(soporte, nullptr);
    EXPECT_EQ(soporte->AguanteToques, 2);
    EXPECT_DOUBLE_EQ(soporte->y, i <= 3 ? jefe.y - 30 : jefe.y + jefe.height) << i;
    soportes.push_back(soporte);
  }
  EXPECT_DOUBLE_EQ(soportes[1]->x, jefe.XCentro());
  EXPECT_DOUBLE_EQ(soportes[2]->x + 20, jefe.x + jefe.width);
  // One power-2 shot brings down support 2, which is soportes[1].
  soportes[1]->Hit(nave, soportes[1]->x, 2, soportes[1]->y);
  online.tramas.clear();
  Tick(16);
  const auto perdida = std::find_if(online.tramas.begin(), online.tramas.end(),
                                    [](const auto& t) { return t.bytes[10] == TMonstruo9::kPerdidos; });
  ASSERT_NE(perdida, online.tramas.end());
  EXPECT_EQ(perdida->bytes[11], 8);  // support 2: 2^3
  EXPECT_EQ(jefe.ParametroOnline2, 8);
  // A client told of a lost support shoots it down on its own copy.
  jefe.RecibirValoresOnline(0, 16, 0);
  // 16 is 2^4, support 3, so support i is bit i + 1.
  Tick(16);
  EXPECT_TRUE(jefe.SoporteMuerto[3]);
  for (int i = 4; i <= 6; ++i) soportes[static_cast<std::size_t>(i - 1)]->Hit(nave, soportes[0]->x, 2, soportes[0]->y);
  soportes[0]->Hit(nave, soportes[0]->x, 2, soportes[0]->y);
  EXPECT_FALSE(jefe.HeMuerto);
  const platform::SpriteHandle handle = jefe.handle();
  // Losing its last support leaves HeMuerto false, yet the sprite goes within two ticks.
  Run(2, 16);
  EXPECT_TRUE(Gone(handle));  // beaten: it goes at once
  EXPECT_EQ(shell.EstadoJuego, shell::EstadoJuego::ejFinFase);
}

// kill() frees the boss without beating it. Its cores go with it on the next tick and nothing
// explodes.
TEST_F(BossesTest, AFreedBossTakesItsCoresWithItAndMakesNothingWhileFreed) {
  Core(1, 80, 60);
  Core(2, 40, 20);
  TMonstruo1& jefe = Jefe();
  const platform::SpriteHandle cores[] = {jefe.Cores[1].Sprite, jefe.Cores[2].Sprite};
  jefe.kill();  // the stage goes
  Tick(16);
  for (const platform::SpriteHandle core : cores) EXPECT_TRUE(Gone(core));
  EXPECT_EQ(CountOf<ship::TExplosion>(), 0);
}

TEST_F(BossesTest, TheJumperLeapsFromItsGroundLineDroppingBombsAndLandsBackOnIt) {
  ship::TJugador& nave = LocalShip(100, 100);
  mapa->DXImageListEnemigos->add("Boss_05A", ship::testing::SolidStrip(100, 80, 6), {100, 80});
  auto& jefe = dynamic_cast<TMonstruo5&>(Hacer(5));
  // YOrigen takes the event's y, the ground line the jumper leaves and comes back to.
  EXPECT_DOUBLE_EQ(jefe.YOrigen, 100);
  jefe.Velocidad = 0.05;
  jefe.ProbabiDisparo = 340;  // at most three bombs
  jefe.LagSalto = 5000;
  jefe.LagMovimiento = 5000;  // time to choose
  // The first choice: the ship is left of it and not lower: random(4) - 1 = -1, then a jump with
  // two bombs.
  azar.script = {0, 0, 0, 0, 1};
  Tick(16);
  EXPECT_DOUBLE_EQ(jefe.DireccionX, -1);
  // The jump starts on the same tick, with two bombs and the leap frames starting at 4.
  ASSERT_TRUE(jefe.Saltando);
  EXPECT_EQ(CountOf<TEnemigo21>(), 2);
  EXPECT_EQ(jefe.animStart, 4);
  double cima = jefe.y;
  // The loop runs up to 400 ticks. cima keeps the highest point reached, which is the smallest y.
  for (int t = 0; t < 400 && jefe.Saltando; ++t) {
    Tick(16);
    cima = std::min(cima, jefe.y);
  }
  EXPECT_FALSE(jefe.Saltando);
  EXPECT_DOUBLE_EQ(jefe.y, 100);
  EXPECT_LT(cima, 100 - 10);
  EXPECT_EQ(jefe.animStart, 0);
  (void)nave;
}

TEST_F(BossesTest, TheHunterFiresItsMouthsThenAFanAndChargesFromAboveRight) {
  ship::TJugador& nave = LocalShip(100, 200);
  InfoDe(4).PosLasers[1] = {true, 10, 40, 2};
  InfoDe(4).AnimSpeed = 1 / 50.0;
  mapa->DXImageListEnemigos->add("Boss_04A", ship::testing::SolidStrip(80, 60, 10), {80, 60});
  mapa->DXImageListEnemigos->add("Bos2_04A", ship::testing::SolidStrip(8, 8), {8, 8});
  auto& jefe = dynamic_cast<TMonstruo4&>(Hacer(4));
  jefe.y = 200;  // level with the ship: no charge
  jefe.LagEntreDisparos = 100;
  jefe.LagDisparos = 1000;
  jefe.Velocidad = 0;
  // Level with the ship, the hunter fires its mouth at once. Within 20 ticks it then fires the fan
  // of kBalasAbanico bullets, and its frames go from 6 back to 0, with 6 of them.
  Tick(16);
  EXPECT_EQ(CountOf<TDisparoEnemigo2>(), 1);
  EXPECT_TRUE(jefe.TengoQueDisparar);
  EXPECT_EQ(jefe.animStart, 6);
  for (int t = 0; t < 20 && jefe.TengoQueDisparar; ++t) Tick(16);
  EXPECT_FALSE(jefe.TengoQueDisparar);
  EXPECT_EQ(CountOf<TDisparoEnemigoNormal2>(), TMonstruo4::kBalasAbanico);
  EXPECT_EQ(jefe.animStart, 0);
  EXPECT_EQ(jefe.animCount, 6);
  jefe.LagEntreDisparos = 1000000;
  jefe.y = 50;  // now above and right of the ship: it charges
  jefe.Velocidad = 0.01;
  const double x = jefe.x;
  // One tick at speed 0.01 moves it 32 × 0.01 × 16 = 5.12 pixels to the left.
  Tick(16);
  EXPECT_TRUE(jefe.Cazando);
  EXPECT_NEAR(x - jefe.x, 32 * 0.01 * 16, 1e-9);  // along its larger axis
  EXPECT_EQ(jefe.animStart, 8);
  (void)nave;
}

TEST_F(BossesTest, TheSwingingArmsSwingOverTheBossAndStopKillingWhenItIsBeaten) {
  ship::TJugador& nave = LocalShip(100, 200);
  mapa->DXImageListEnemigos->add("Boss_03A", ship::testing::SolidStrip(100, 80, 2), {100, 80});
  mapa->DXImageListEnemigos->add("Bos2_03A", ship::testing::SolidStrip(160, 40, 8), {160, 40});
  InfoDe(3).ColisionX2 = 100;
  InfoDe(3).ColisionY2 = 80;
  auto& jefe = dynamic_cast<TMonstruo3&>(Hacer(3));
  jefe.Velocidad = 0;
  auto* brazos = ship::Resolve<TEnemigo>(engine, jefe.Brazos);
  ASSERT_NE(brazos, nullptr);
  // Over 1200 ticks the swing reaches both ends, 0 and 255.
  const auto [menor, mayor] = Recorrido(1200, 16, [&] { return std::pair{jefe.Angulo, jefe.Angulo}; });
  EXPECT_DOUBLE_EQ(menor, 0);
  EXPECT_DOUBLE_EQ(mayor, 255);
  EXPECT_DOUBLE_EQ(brazos->XCentro(), jefe.XCentro());
  EXPECT_EQ(brazos->z(), 6);
  EXPECT_LE(std::abs(brazos->angle - jefe.Angulo), 2.5);
  // The angle is sent as Angulo / 3 + 8, rounded to the nearest integer.
  EXPECT_EQ(jefe.ParametroOnline1, std::lrint(jefe.Angulo / 3 + 8));
  EXPECT_TRUE(brazos->PuedoMatar);
  PasarBloqueo(jefe);
  Tick(16);
  // After the lock has passed, one power-1 hit on the body beats it.
  jefe.Hit(nave, jefe.x + 10, 1, jefe.y + 10);
  ASSERT_TRUE(jefe.HeMuerto);
  Tick(16);
  EXPECT_FALSE(brazos->PuedoMatar);
  EXPECT_TRUE(brazos->NoColision());
}

TEST_F(BossesTest, TheTwoArmedBossReachesForItsShipAndItsArmsGoWithIt) {
  LocalShip(100, 200);
  mapa->DXImageListEnemigos->add("Boss_07A", ship::testing::SolidStrip(120, 90, 2), {120, 90});
  mapa->DXImageListEnemigos->add("Bos2_07A", ship::testing::SolidStrip(16, 16), {16, 16});
  mapa->DXImageListEnemigos->add("Bos3_07A", ship::testing::SolidStrip(20, 20), {20, 20});
  auto& jefe = dynamic_cast<TMonstruo7&>(Hacer(7));
  jefe.Velocidad = 0.1;
  Tick(16);
  // The arms are built on the first tick, and arm 0 has six pieces.
  ASSERT_EQ(jefe.ListaBrazo[0].size(), 6u);
  // The hand is the last piece of arm 1 and stands at z 7, while arm pieces sit at 5.
  const platform::Sprite* mano = engine.get(jefe.ListaBrazo[1].back());
  EXPECT_EQ(mano->z(), 7);
  EXPECT_EQ(engine.get(jefe.ListaBrazo[0][0])->z(), 5);
  Run(80, 16);
  EXPECT_LT(mano->x + mano->width / 2.0, jefe.XCentro() - 40);  // reaching left for the ship
  const platform::SpriteHandle pieza = jefe.ListaBrazo[0][2];
  jefe.kill();
  Tick(16);
  EXPECT_TRUE(Gone(pieza));
  EXPECT_EQ(CountOf<ship::TExplosion>(), 0);
}

// The first value picks the core and the third gives its hits. A core's hits only go up, and a
// value for core 9 leaves core 2 as it was.
TEST_F(BossesTest, AClientRaisesACoresHitsToWhatTheHostSends) {
  Core(1, 80, 60);
  Core(2, 40, 20, 2, 2);
  TMonstruo1& jefe = Jefe();
  jefe.RecibirValoresOnline(2, 0, 3);
  jefe.RecibirValoresOnline(2, 0, 1);  // late news never lowers them
  EXPECT_EQ(jefe.Cores[2].Toques, 3);
  jefe.RecibirValoresOnline(9, 0, 4);
  EXPECT_EQ(jefe.Cores[2].Toques, 3);
}

// On a client (connected, not server) the jumper does not choose its own jumps. Bombs come only
// when animPos shows frame 4, the leap.
TEST_F(BossesTest, AClientsJumperDropsItsOwnBombsWhenTheHostsFramesShowTheLeap) {
  LocalShip(100, 100);
  mapa->DXImageListEnemigos->add("Boss_05A", ship::testing::SolidStrip(100, 80, 6), {100, 80});
  auto& jefe = dynamic_cast<TMonstruo5&>(Hacer(5));
  jefe.ProbabiDisparo = 340;  // at most three bombs
  messages.connected = true;
  Tick(16);
  EXPECT_EQ(CountOf<TEnemigo21>(), 0);
  azar.script = {1};  // two bombs
  jefe.animPos = 4;   // the host's frame: the leap
  Tick(16);
  EXPECT_EQ(CountOf<TEnemigo21>(), 2);
  Tick(16);
  EXPECT_EQ(CountOf<TEnemigo21>(), 2);  // once per leap
  EXPECT_EQ(jefe.frame(), 4);           // a client keeps the host's frame
  messages.connected = false;
}

TEST_F(BossesTest, TheSwingingBossDecidesAgainAfterTwoSecondsOutsideTheViewNotNearItsEdges) {
  LocalShip(100, 200);
  mapa->DXImageListEnemigos->add("Boss_03A", ship::testing::SolidStrip(100, 80, 2), {100, 80});
  auto& jefe = dynamic_cast<TMonstruo3&>(Hacer(3));
  jefe.Velocidad = 0;
  // A far-off ProxLagMovimiento leaves only the out-of-view rule able to make it choose again.
  jefe.ProxLagMovimiento = 1000000;
  jefe.y = 10;  // within 30 pixels of the view's top, but inside it
  Run(150, 16);
  // 150 ticks are 2400 ms. Near the top edge but still inside the view, LagMovimiento has kept
  // growing.
  EXPECT_GT(jefe.LagMovimiento, 2300);
  jefe.y = -20;  // partly above the view
  Run(150, 16);
  // After two seconds partly outside the view it chose again: the count restarted and it heads
  // down.
  EXPECT_LT(jefe.LagMovimiento, 2000);
  EXPECT_EQ(jefe.DireccionY, 1);  // back down into the view
}

TEST_F(BossesTest, TheChargerRunsAcrossTheViewFiringAndStepsBackAtTheFarEdge) {
  LocalShip(100, 400);  // below the line of fire
  InfoDe(10).PosLasers[1] = {true, 10, 40, 2};
  InfoDe(10).Laser2Delay = 100000;
  mapa->DXImageListEnemigos->add("Boss_10A", ship::testing::SolidStrip(100, 80), {100, 80});
  auto& jefe = dynamic_cast<TMonstruo10&>(Hacer(10));
  jefe.x = 150;  // its centre left of the view's middle: it runs right
  jefe.y = 200;
  jefe.Paso = 1;
  jefe.Velocidad = 0.5;
  jefe.ProbabiDisparo = 1;
  jefe.LagDisparos = 1000;  // it fires, and decides again: every draw 0 makes it a run
  Tick(16);
  ASSERT_EQ(jefe.Paso, 2);
  EXPECT_EQ(jefe.DireccionX, 1);
  // The next choice comes 2000 ms on.
  EXPECT_EQ(jefe.ProxLagMovimiento, 2000);
  EXPECT_EQ(CountOf<TDisparoEnemigo2>(), 1);
  const double y = jefe.y;
  const double x = jefe.x;
  Tick(16);
  // A run moves 0.5 × 16 = 8 pixels a tick.
  EXPECT_DOUBLE_EQ(jefe.x, x + 0.5 * 16);
  EXPECT_DOUBLE_EQ(jefe.y, y);  // a run is level
  EXPECT_EQ(CountOf<TDisparoEnemigo2>(), 2);  // its next shot is far off, but the 1/100 chance came up
  int ticks = 0;
  while (jefe.Paso == 2 && ticks < 200) {
    Tick(16);
    ++ticks;
  }
  ASSERT_EQ(jefe.Paso, 1);
  // Past the right edge after half a second of running, it steps back four moves' worth.
  EXPECT_LE(jefe.x + jefe.width, 640 + 16 * 0.5);
  EXPECT_GT(jefe.x + jefe.width, 640 - 4 * 16 * 0.5);
}

}  // namespace
}  // namespace vantrix::enemies
