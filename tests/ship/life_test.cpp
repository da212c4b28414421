/*
 * Checks a player ship's life through the ship fixture: entering see-through and untouchable,
 * dying on scenery, exploding and respawning, game over on the last life, extra lives by score,
 * the invulnerability setting, and a ship held still outside play. LagMuriendo carries that state
 * as these checks read it: negative while entering, 0 alive, 1 or more dying.
 */
#include <gtest/gtest.h>

#include "platform/input.h"
#include "ship/explosion.h"
#include "ship/flame.h"
#include "ship/loose_option.h"
#include "ship/ship_sprite.h"
#include "ship_fixture.h"

namespace vantrix::ship {
namespace {

using platform::kStateButton1;
using platform::kStateLeft;
using shell::EstadoJuego;
using testing::ShipTest;

class LifeTest : public ShipTest {};

TEST_F(LifeTest, AnEnteringShipDriftsInSeeThroughAndCannotDieUntilFourSecondsHavePassed) {
  LoadStage();
  TJugador& ship = LocalShip();
  ship.ReiniciarJugador(false, false);
  Block(0, 60, 640, 60);  // across the ship's way in
  // While entering, LagMuriendo stays negative, so the block across its way does no harm.
  EXPECT_EQ(ship.LagMuriendo, TJugador::kLagEntrando);
  EXPECT_EQ(ship.drawMode, platform::DrawMode::Blend);
  EXPECT_EQ(ship.alpha, 100);
  EXPECT_DOUBLE_EQ(ship.y, 80);  // the offline slot's start height

  const double start = ship.x;
  Run(10, 16, kStateLeft);  // still off screen: left does not hold it
  Run(10, 16);
  // 20 ticks at 2.4 px make 48 px, so the left presses made while off screen were ignored.
  EXPECT_NEAR(ship.x - start, 20 * 2.4, 1e-9);
  const double onScreen = ship.x;
  Run(10, 16, kStateLeft);  // on screen, left holds it (and flies it back to the edge)
  EXPECT_LE(ship.x, onScreen);
  Run(65, 16);  // past -2500 it drifts no more
  const double drifted = ship.x;
  Run(5, 16);
  EXPECT_DOUBLE_EQ(ship.x, drifted);
  EXPECT_LT(ship.LagMuriendo, 0);

  // The next tick brings the total to 250 ticks × 16 = 4000 ms, which ends the entry; the ship
  // still sits on the block and starts dying at once.
  Run(149, 16);
  EXPECT_LT(ship.LagMuriendo, 0);
  Tick(16);
  EXPECT_EQ(ship.LagMuriendo, 1);  // whole again, and on the rock
  EXPECT_EQ(ship.drawMode, platform::DrawMode::Plain);
  EXPECT_EQ(ship.alpha, 255);
}

TEST_F(LifeTest, ScenerySolidOrBarrierKillsButABrokenRegeneratingBarrierLetsTheShipThrough) {
  struct Case {
    int tipo;
    int lagRegenerativo;
    bool dies;
  };
  for (const Case c : {Case{stage::toColision, 0, true}, {stage::toBarrera, 0, true},
                       {stage::toBarreraRegenerable, 0, true}, {stage::toBarreraRegenerable, 500, false}}) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.tipo << ", regenerating " << c.lagRegenerativo);
    LoadStage();
    TJugador& ship = LocalShip(100, 200);
    // The block overlaps the ship at (100, 200); only the regenerating barrier with
    // LagRegenerativo set lets it pass.
    Block(90, 190, 60, 40, c.tipo).LagRegenerativo = c.lagRegenerativo;
    Tick(16);
    EXPECT_EQ(ship.LagMuriendo >= 1, c.dies);
    engine.clear();
  }
}

TEST_F(LifeTest, ADeadShipExplodesLeavesItsOptionsInPlayRespawnsAfterTwoSecondsAndLosesItsWeapons) {
  struct Case {
    EstadoJuego estado;
    int looseOptions;
  };
  for (const Case c : {Case{EstadoJuego::ejFase, 2}, {EstadoJuego::ejFinFase, 0}}) {
    SCOPED_TRACE(::testing::Message() << "game state " << static_cast<int>(c.estado));
    shell.EstadoJuego = c.estado;
    TJugador& ship = LocalShip();
    ship.AddOption();
    ship.AddOption();
    ship.NumOption = 2;
    ship.NumMissile = 3;
    ship.LagMuriendo = 1;
    Tick(16);
    EXPECT_FALSE(ship.visible);
    EXPECT_EQ(ship.NumOptions(), 1u);
    // Loose options are left in play only while the stage is running; at the stage's end none
    // appear.
    EXPECT_EQ(CountOf<TOptionSuelto>(), c.looseOptions);
    EXPECT_EQ(CountOf<TExplosion>(), 1);
    EXPECT_EQ(sound.Count("Muerte"), 1);

    Run(123, 16);  // 1985 ms dead
    EXPECT_EQ(ship.Vidas, 3);
    // Counting the death tick, this is tick 125, 2000 ms, and it respawns the ship with one life
    // fewer and its weapons gone.
    Tick(16);
    EXPECT_EQ(ship.Vidas, 2);
    EXPECT_EQ(sound.Count("Resucitar"), 1);
    EXPECT_EQ(ship.LagMuriendo, TJugador::kLagEntrando);
    EXPECT_TRUE(ship.visible);
    EXPECT_EQ(ship.NumMissile, 0);
    EXPECT_EQ(ship.NumOption, 0);
    engine.clear();
    sound.played.clear();
  }
}

TEST_F(LifeTest, TheLastLifeEndsTheGameAfterElevenSecondsOrAtFireWhenTheLastVolleyWasLongBeforeTheDeath) {
  struct Case {
    int lagDisparos;
    std::uint64_t held;
    int msUntilLobby;
  };
  // 11008 is 688 ticks, the first multiple of 16 past 11000; held fire ends the game at 2000 ms
  // when the last volley was 300 ms before the death, but not when it was 150.
  const Case cases[] = {{300, 0, 11008}, {300, kStateButton1, 2000}, {150, kStateButton1, 11008}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "last volley " << c.lagDisparos << " ms before");
    shell.EstadoJuego = EstadoJuego::ejFase;
    TJugador& ship = LocalShip();
    ship.Vidas = 0;
    ship.Puntos = 5000;
    ship.LagDisparos = c.lagDisparos;
    ship.LagMuriendo = 1;
    int ms = 0;
    // The 20000 ms cap makes a game that never ends fail the count instead of hanging.
    while (shell.EstadoJuego == EstadoJuego::ejFase && ms < 20000) {
      Tick(16, c.held);
      ms += 16;
      if (ms == 2000) {
        EXPECT_EQ(sound.queued, std::vector<std::string>{"GameOver"});
      }
    }
    EXPECT_EQ(ms, c.msUntilLobby);
    EXPECT_EQ(shell.EstadoJuego, EstadoJuego::ejPasarChat);
    EXPECT_TRUE(ship.HeAcabado);
    EXPECT_EQ(ship.EstFinNivel, TEstadoFinNivel::efnFallado);
    EXPECT_EQ(ship.Vidas, 3);  // reset for a new game
    EXPECT_EQ(ship.Puntos, 0);
    engine.clear();
    sound.queued.clear();
  }
}

TEST_F(LifeTest, ExtraLivesComeAtOneHundredThousandPointsAndThenEveryHundredAndFiftyThousand) {
  TJugador& ship = LocalShip();
  struct Step {
    std::int64_t puntos;
    int vidas;
  };
  // Lives come at 100000, 250000 and 400000, each heard once, hence three Vida sounds.
  for (const Step s : {Step{99999, 3}, {100000, 4}, {249999, 4}, {250000, 5}, {399999, 5}, {400000, 6}}) {
    ship.Puntos = s.puntos;
    Tick(16);
    EXPECT_EQ(ship.Vidas, s.vidas) << s.puntos << " points";
  }
  EXPECT_EQ(sound.Count("Vida"), 3);
}

TEST_F(LifeTest, TheInvulnerabilitySettingKeepsTheShipAliveWhileTimeIsLeft) {
  world.settings.Invulnerable = true;
  TJugador& ship = LocalShip();
  // With time left the death is cancelled, LagMuriendo going back to 0; with no time left the ship
  // dies as usual.
  shell.TiempoRestante = 10;
  ship.LagMuriendo = 1;
  Tick(16);
  EXPECT_EQ(ship.LagMuriendo, 0);
  EXPECT_TRUE(ship.visible);

  shell.TiempoRestante = 0;
  ship.LagMuriendo = 1;
  Tick(16);
  EXPECT_FALSE(ship.visible);
}

TEST_F(LifeTest, OutsidePlayTheShipNeitherMovesNorFires) {
  TJugador& ship = LocalShip();
  ship.Estado = EstadoJuego::ejChat;
  const double x = ship.x;
  Run(10, 16, platform::kStateRight | kStateButton1);
  EXPECT_DOUBLE_EQ(ship.x, x);
  EXPECT_EQ(CountKind(shell::tsDisparoJugador), 0);
  // The 160 is the ten 16 ms ticks added to the 30 it held before them.
  EXPECT_EQ(ship.HeDisparado, 30 + 160);  // this timer runs in every state
}

}  // namespace
}  // namespace vantrix::ship
