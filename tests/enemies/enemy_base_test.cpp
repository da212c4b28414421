/*
 * Checks the behaviour every enemy shares, in a fixture whose enemy settings, pictures, random
 * draws and online messages are all made in code. Comun builds a bare TEnemigo with a known box
 * and known points, and the later tests build concrete types through Make. The tests cover the hit
 * rule and scoring, death with its explosion and capsule, the end of the stage, touching ships,
 * the identifier table and its counter, the chance and target of shots, following a ship, and the
 * state messages a host and a client send. Table-driven cases call engine.clear() after each case
 * so the next one starts with no sprites.
 */
#include <gtest/gtest.h>

#include "enemies/aimed_enemies.h"
#include "enemies/bullet_shots.h"
#include "enemies/enemy_factory.h"
#include "enemies/enemy_table.h"
#include "enemies/homing_enemies.h"
#include "enemies/wave_enemies.h"
#include "enemy_fixture.h"
#include "ship/explosion.h"
#include "ship/ship_sprite.h"

namespace vantrix::enemies {
namespace {

using testing::EnemyTest;

// Adds to the shared fixture a maker for a plain TEnemigo of class 'N' (flying), 'B' (base) or 'M'
// (boss), with fixed size, box and points.
class EnemyBaseTest : public EnemyTest {
 protected:
  // An enemy of class `clase` with only the common behaviour, hit box 5..15 square.
  TEnemigo& Comun(char clase, int nhits, double x = 300, double y = 200) {
    // Flying enemies take the settings of type 11, while bases and bosses take type 1, subtype A,
    // of their own tables; NHits is written before the enemy is made, and the first case below
    // uses -1 for an immortal one.
    stage::TBRMInfoEnemy* ajustes = &Ajustes(11);
    if (clase == 'B') ajustes = &mapa->Enemigos->InfoBases.Tipos[1][0];
    if (clase == 'M') ajustes = &mapa->Enemigos->InfoMonstruos.Tipos[1][0];
    ajustes->NHits = nhits;
    // Flying enemies are made as type 11 and the rest as type 1, all with identifier 7 and subtype
    // "A".
    TEnemigo& enemigo = NuevoEnemigo<TEnemigo>(motor.World(), 7, "A", clase == 'N' ? 11 : 1, clase);
    enemigo.width = enemigo.height = 20;
    // Inside the 20 x 20 picture the box runs from 5 to 15 on both axes, so a hit at dx 10 lands
    // inside it and one at dx 1 falls outside.
    enemigo.ColisionX1 = enemigo.ColisionY1 = 5;
    enemigo.ColisionX2 = enemigo.ColisionY2 = 15;
    enemigo.x = x;
    enemigo.y = y;
    enemigo.PuntosToque = 10;
    enemigo.PuntosMuerte = 100;
    return enemigo;
  }
};

TEST_F(EnemyBaseTest, TheHitRuleSpendsPowerAwardsPointsAndKillsByClass) {
  struct Case {
    const char* name;
    char clase;
    int nhits;
    int toquesAntes;
    std::int16_t potencia;
    double dx;  // the hit point inside the picture
    int usado;
    bool muerto;  // the sprite is gone
    bool heMuerto;
    int puntos;
  };
  // Worked rows: power 3 with one hit left reports 1 used and scores PuntosMuerte (100); a hit
  // that does not kill scores PuntosToque (10); the immortal enemy reports all 5 used and scores
  // nothing; the beaten boss sets HeMuerto but its sprite stays.
  const Case cases[] = {
      {"an immortal enemy absorbs the whole shot", 'N', -1, 0, 5, 10, 5, false, false, 0},
      {"power 3 on one hit left uses 1 and kills", 'N', 1, 0, 3, 10, 1, true, true, 100},
      {"a hit short of the kill scores the hit points", 'N', 3, 0, 1, 10, 1, false, false, 10},
      {"the last hit kills", 'N', 3, 2, 1, 10, 1, true, true, 100},
      {"a boss beaten only marks itself dead", 'M', 1, 0, 1, 10, 1, false, true, 100},
      {"a base hit outside its box is a miss", 'B', 4, 0, 6, 1, 4, false, false, 0},
      {"a base hit inside its box counts", 'B', 1, 0, 1, 10, 1, true, true, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ship::TJugador& nave = LocalShip(100, 400);
    TEnemigo& enemigo = Comun(c.clase, c.nhits);
    enemigo.Toques = static_cast<std::int16_t>(c.toquesAntes);
    const platform::SpriteHandle handle = enemigo.handle();
    // Hit returns the power it used; y + 10 puts the hit point inside the box vertically, so only
    // dx decides whether a base is struck.
    EXPECT_EQ(enemigo.Hit(nave, enemigo.x + c.dx, c.potencia, enemigo.y + 10), c.usado);
    EXPECT_EQ(Gone(handle), c.muerto);
    EXPECT_EQ(enemigo.HeMuerto, c.heMuerto);
    EXPECT_EQ(nave.Puntos, c.puntos);
    EXPECT_EQ(nave.PuntosFase, c.puntos);
    // The ship and the enemy are made anew for each case, so the previous case's sprites are
    // removed first.
    engine.clear();
  }
}

// A remote ship's hit still kills, but its points are not added to that ship.
TEST_F(EnemyBaseTest, OnlyTheLocalShipScores) {
  ship::TJugador& remota = RemoteShip(3, "Eva");
  TEnemigo& enemigo = Comun('N', 1);
  enemigo.Hit(remota, enemigo.x + 10, 1, enemigo.y + 10);
  EXPECT_TRUE(enemigo.HeMuerto);
  EXPECT_EQ(remota.Puntos, 0);
}

TEST_F(EnemyBaseTest, MissesPlayTheirSoundAtMostOncePer30Milliseconds) {
  ship::TJugador& nave = LocalShip();
  TEnemigo& base = Comun('B', 5);
  // LagSonidoFallado is compared against 30: at 31 the first miss plays and the second, right
  // after, does not; at 30 nothing plays; back at 31 one more plays.
  shell.LagSonidoFallado = 31;
  // The hit point (base.x, base.y) is the picture's corner, outside the 5..15 box, so every hit
  // here is a miss and Toques stays 0.
  base.Hit(nave, base.x, 1, base.y);
  base.Hit(nave, base.x, 1, base.y);
  EXPECT_EQ(sound.Count("DisparoFallado"), 1);
  shell.LagSonidoFallado = 30;
  base.Hit(nave, base.x, 1, base.y);
  EXPECT_EQ(sound.Count("DisparoFallado"), 1);
  shell.LagSonidoFallado = 31;
  base.Hit(nave, base.x, 1, base.y);
  EXPECT_EQ(sound.Count("DisparoFallado"), 2);
  EXPECT_EQ(base.Toques, 0);
}

// Both deaths leave an explosion, but only the enemy with DaCapsula leaves a capsule, and its flag
// is then cleared.
TEST_F(EnemyBaseTest, DeathLeavesItsExplosionAndTheCapsuleItCarries) {
  TEnemigo& con = Comun('N', 1, 300, 200);
  con.DaCapsula = 1;
  TEnemigo& sin = Comun('N', 1, 400, 200);
  con.Matar();
  sin.Matar();
  EXPECT_EQ(Capsulas(), 1);
  EXPECT_EQ(con.DaCapsula, 0);
  EXPECT_EQ(CountOf<ship::TExplosion>(), 2);
}

// The first FinalNivel death leaves the state at ejFase; only the second moves it to ejFinFase and
// queues "FinNivel".
TEST_F(EnemyBaseTest, TheStageEndsOnlyWithTheLastEndOfStageEnemy) {
  TEnemigo& primero = Comun('N', 1, 300, 200);
  TEnemigo& segundo = Comun('N', 1, 400, 200);
  primero.FinalNivel = segundo.FinalNivel = true;
  primero.Matar();
  EXPECT_EQ(shell.EstadoJuego, shell::EstadoJuego::ejFase);
  segundo.Matar();
  EXPECT_EQ(shell.EstadoJuego, shell::EstadoJuego::ejFinFase);
  EXPECT_EQ(sound.queued, std::vector<std::string>{"FinNivel"});
  EXPECT_EQ(online.finesDeFase, 0);  // offline: nothing sent
}

// Three TEnemigo3 share group 5 and a TEnemigo1 sits in group 6; the capsule appears only when the
// third member of group 5 dies.
TEST_F(EnemyBaseTest, TheLastMemberOfAFormationLeavesOneCapsule) {
  TEnemigo3& a = Make<TEnemigo3>(300, 100);
  TEnemigo3& b = Make<TEnemigo3>(330, 100, 2);
  TEnemigo3& c = Make<TEnemigo3>(360, 100, 3);
  TEnemigo1& otro = Make<TEnemigo1>(360, 300, 4);
  a.Grupo = b.Grupo = c.Grupo = 5;
  otro.Grupo = 6;
  a.Matar();
  b.Matar();
  EXPECT_EQ(Capsulas(), 0);
  c.Matar();
  EXPECT_EQ(Capsulas(), 1);
}

// With the enemy centred on the ship, one 16 ms step starts the ship's death (LagMuriendo at least
// 1) and removes the enemy.
TEST_F(EnemyBaseTest, TouchingAShipKillsBothAndSpendsOneHit) {
  ship::TJugador& nave = LocalShip(300, 200);
  TEnemigo11& enemigo = Make<TEnemigo11>(0, 0);
  ship::CentreOn(enemigo, nave.XCentro(), nave.YCentro());
  const platform::SpriteHandle handle = enemigo.handle();
  Step(16);
  EXPECT_GE(nave.LagMuriendo, 1);
  EXPECT_TRUE(Gone(handle));
}

// Kill is turned off in type 11's settings before the enemy is made; the same overlap then leaves
// both alive.
TEST_F(EnemyBaseTest, AnEnemyThatCannotKillPassesThroughShips) {
  Ajustes(11).Kill = false;
  ship::TJugador& nave = LocalShip(300, 200);
  TEnemigo11& enemigo = Make<TEnemigo11>(0, 0);
  ship::CentreOn(enemigo, nave.XCentro(), nave.YCentro());
  Step(16);
  EXPECT_EQ(nave.LagMuriendo, 0);
  EXPECT_FALSE(enemigo.dead());
}

// The second enemy asks for 40 while the first holds it, so the table gives it another identifier;
// freeing the first clears entry 40 but leaves the second's entry.
TEST_F(EnemyBaseTest, IdentifiersNeverRepeatAndFreeingClearsOnlyItsOwnEntry) {
  TEnemigo11& primero = Make<TEnemigo11>(300, 100, 40);
  TEnemigo11& segundo = Make<TEnemigo11>(300, 200, 40);
  EXPECT_NE(segundo.IDEnemigo, 40);
  EXPECT_EQ(motor.Table().Enemigo(40), &primero);
  EXPECT_EQ(motor.Table().Enemigo(segundo.IDEnemigo), &segundo);
  const std::int32_t id = segundo.IDEnemigo;
  primero.kill();
  engine.sweepDead();
  EXPECT_EQ(motor.Table().Enemigo(id), &segundo);
  EXPECT_EQ(motor.Table().Enemigo(40), nullptr);
  // A freed enemy whose entry was taken over by a newer one leaves it alone.
  TEnemigo11& tercero = Make<TEnemigo11>(300, 300, 40);
  // The second enemy now claims 40 although the third owns that entry; freeing it must leave the
  // third in place.
  segundo.IDEnemigo = 40;  // as a copied identifier would be
  segundo.kill();
  engine.sweepDead();
  EXPECT_EQ(motor.Table().Enemigo(40), &tercero);
}

// With UltimoID at 62499 the next identifier is 0, so the counter wraps at 62500; identifier 70000
// lies outside the table and is replaced by the next fresh one, 1.
TEST_F(EnemyBaseTest, IdentifiersOutsideTheTableAreReplacedAndTheCounterWraps) {
  motor.Table().UltimoID = 62499;
  EXPECT_EQ(motor.Table().ProximoEnemigoID(), 0);
  TEnemigo11& fuera = Make<TEnemigo11>(300, 100, 70000);
  EXPECT_EQ(fuera.IDEnemigo, 1);
  EXPECT_EQ(motor.Table().Enemigo(1), &fuera);
  EXPECT_TRUE(motor.EnemigoVivo(1));
  fuera.Matar();
  EXPECT_FALSE(motor.EnemigoVivo(1));
}

TEST_F(EnemyBaseTest, FiringSettingsGiveTheChanceOfANormalShot) {
  // Pairs of event setting and resulting chance: 0 gives 0, 1 gives 400, 100 gives 4, values above
  // 100 give 0, and -3 gives 416.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 400}, {100, 4}, {101, 0}, {5000, 0}, {-3, 416}};
  for (const auto& [ajuste, probabi] : cases) EXPECT_EQ(ProbabiDisparoDeEvento(ajuste), probabi) << ajuste;
  // A bound of 0 or below returns 0 at once, without asking the generator.
  EXPECT_EQ(motor.World().Random(0), 0);
  EXPECT_EQ(motor.World().Random(-5), 0);
  EXPECT_TRUE(azar.asked.empty());  // an empty range never reaches the generator
}

// Velocidad 0 keeps the enemy in place, and ProbabiDisparo 4 sets the bound of each draw.
TEST_F(EnemyBaseTest, NormalShotsWaitTheirIntervalThenTakeOneChanceInProbabiDisparo) {
  LocalShip(100, 200);
  TEnemigo1& enemigo = Make<TEnemigo1>(400, 200);
  enemigo.ProbabiDisparo = 4;
  enemigo.Velocidad = 0;
  // Every draw says "fire" (1): nothing happens within the 2000 ms.
  for (int i = 0; i < 200; ++i) azar.script.push_back(1);
  // 125 ticks of 16 ms make 2000 ms; even with every draw saying fire, no shot is made before the
  // interval ends.
  Run(125, 16);  // 2000 ms
  EXPECT_EQ(CountOf<TDisparoEnemigoNormal1>(), 0);
  Run(1, 16);
  // The 126th tick (2016 ms) fires once and sets LagDisparos back to 0.
  EXPECT_EQ(CountOf<TDisparoEnemigoNormal1>(), 1);
  EXPECT_EQ(enemigo.LagDisparos, 0);
  azar.script.assign(400, 0);  // "don't fire"
  // 200 more ticks make 3200 ms with every draw saying no, so LagDisparos grows past 3000.
  Run(200, 16);
  EXPECT_GT(enemigo.LagDisparos, 3000);  // no shot since
}

// The random draw picks the ship to look at first; the search keeps the first ship within 700 px,
// and when none is that close it returns the last one looked at.
TEST_F(EnemyBaseTest, AShotGoesToTheFirstShipInPlayWithin700PixelsFromARandomStart) {
  ship::TJugador& lejos = LocalShip(100, 100);
  ship::TJugador& cerca = RemoteShip(2, "Eva", 100, 300);
  TEnemigo11& enemigo = Make<TEnemigo11>(0, 0);
  lejos.x = enemigo.x - 900;  // beyond 700
  cerca.x = enemigo.x - 300;
  azar.script = {0};
  // cerca is 300 px away, so both starting points find it.
  EXPECT_EQ(enemigo.ObjetivoDisparo(), &cerca);
  azar.script = {1};
  EXPECT_EQ(enemigo.ObjetivoDisparo(), &cerca);
  // None near: the last one looked at.
  cerca.x = enemigo.x - 900;
  azar.script = {0};
  // With both ships beyond 700 px, starting at 0 looks at lejos and then cerca, returning cerca;
  // starting at 1 looks at cerca and then lejos, returning lejos.
  EXPECT_EQ(enemigo.ObjetivoDisparo(), &cerca);
  azar.script = {1};
  EXPECT_EQ(enemigo.ObjetivoDisparo(), &lejos);
}

TEST_F(EnemyBaseTest, AFollowedShipThatDiedIsReplacedByTheNearestOrTheCamera) {
  ship::TJugador& ana = LocalShip(100, 100);
  ship::TJugador& eva = RemoteShip(2, "Eva", 100, 400);
  // The enemy's position subtracts the engine's position, so it sits at (300, 380) in the frame
  // the ships use.
  TEnemigo11& enemigo = Make<TEnemigo11>(300 - engine.x(), 380 - engine.y());
  enemigo.SeguirA(&ana);
  EXPECT_EQ(enemigo.Seguido(), &ana);
  ana.LagMuriendo = 1;
  // A followed ship that is dying (LagMuriendo 1) is replaced by the nearest ship still in play.
  EXPECT_EQ(enemigo.Seguido(), &eva);
  eva.kill();
  double cx = 0;
  double cy = 0;
  // With no ship left, CentroSeguido returns false and gives the camera centre (320, 240), shifted
  // by the engine's position.
  EXPECT_FALSE(enemigo.CentroSeguido(cx, cy));
  EXPECT_DOUBLE_EQ(cx, 320 - engine.x());
  EXPECT_DOUBLE_EQ(cy, 240 - engine.y());
}

TEST_F(EnemyBaseTest, TheStateMessageLaysOutPositionStateAndIdentifier) {
  ship::TJugador& nave = LocalShip();
  nave.Indice = 3;
  TEnemigo& enemigo = Comun('M', 10);
  enemigo.x = 1234.4;
  enemigo.y = -600;  // below -500: sent as 0
  enemigo.IDEnemigo = 1000;
  enemigo.Toques = 4;
  enemigo.HeMuerto = true;
  enemigo.Disparado();
  enemigo.animPos = 2;
  // x is sent plus 500 as two base-250 digits: 1234.4 becomes 1734, giving 234 and 6; y below -500
  // goes as 0, 0; byte 6 adds animPos 2, 32 for HeMuerto and 64 for the shot; the last two bytes
  // are the arguments 9 and 200.
  const std::vector<std::uint8_t> esperado = {7,           3, 1734 % 250, 0, 1734 / 250, 0,
                                              2 + 32 + 64, 4, 0,          4, 9,          200};
  EXPECT_EQ(enemigo.TramaEnemigo(9, 200), esperado);
  // 70000 + 500 is more than the largest value two digits can hold (249 * 250 + 249), so the high
  // digit stops at 249.
  enemigo.x = 70000;  // beyond what two digits place: held at the last one
  const std::vector<std::uint8_t> siguiente = enemigo.TramaEnemigo(0, 0);
  EXPECT_EQ(siguiente[4], 249);
  // The 64 shot flag appears only in the first message after Disparado.
  EXPECT_EQ(siguiente[6], 2 + 32);  // the shot was told once
}

// A host sends nothing for enemies without SincronizacionOnline; with it set, a hit sends a
// message at once, and each move sends another.
TEST_F(EnemyBaseTest, TheHostSendsSynchronisedStatesEveryMoveAndHitsAtOnce) {
  messages.connected = messages.server = true;
  ship::TJugador& nave = LocalShip(100, 400);
  TEnemigo11& enemigo = Make<TEnemigo11>(300, 200);
  Step(16);
  EXPECT_TRUE(online.tramas.empty());  // flying enemies are not synchronised
  enemigo.SincronizacionOnline = true;
  Ajustes(11).NHits = 3;
  enemigo.AguanteToques = 3;
  // AguanteToques is set by hand because NHits was changed after the enemy was made.
  enemigo.Hit(nave, enemigo.x, 1, enemigo.y);
  ASSERT_EQ(online.tramas.size(), 1u);
  EXPECT_TRUE(online.tramas[0].primero);
  EXPECT_FALSE(online.tramas[0].ultimo);
  Step(16);
  ASSERT_EQ(online.tramas.size(), 2u);
  EXPECT_TRUE(online.tramas[1].ultimo);
  // Byte 7 carries Toques, now 1 after the single hit.
  EXPECT_EQ(online.tramas[1].bytes[7], 1);  // one hit taken
  // A shot goes in the next state only, that one reliably to everyone.
  enemigo.Disparado();
  Step(16);
  Step(16);
  ASSERT_EQ(online.tramas.size(), 4u);
  EXPECT_TRUE(online.tramas[2].primero);
  EXPECT_FALSE(online.tramas[2].ultimo);
  // The state that carries the shot flag (64 or more) is marked primero and not ultimo; the next
  // state, without the flag, is marked ultimo again.
  EXPECT_GE(online.tramas[2].bytes[6], 64);
  EXPECT_FALSE(online.tramas[3].primero);
  EXPECT_TRUE(online.tramas[3].ultimo);
  EXPECT_LT(online.tramas[3].bytes[6], 64);
  // A client's copy tells its hits, never a shot of its own.
  messages.server = false;
  enemigo.Disparado();
  // Once the fixture is no longer the server, a hit still sends its message at once, but the shot
  // flag stays clear.
  enemigo.Hit(nave, enemigo.x, 1, enemigo.y);
  ASSERT_EQ(online.tramas.size(), 5u);
  EXPECT_LT(online.tramas[4].bytes[6], 64);
}

// A client moves a synchronised enemy by IncX per millisecond, so -0.5 over 20 ms takes x from 300
// to 290.
TEST_F(EnemyBaseTest, AClientMovesSynchronisedEnemiesByTheirLastStateAndSlowsThemWhenUnheard) {
  messages.connected = true;
  TEnemigo11& enemigo = Make<TEnemigo11>(300, 200);
  enemigo.SincronizacionOnline = true;
  enemigo.IncX = -0.5;
  Step(20);
  EXPECT_DOUBLE_EQ(enemigo.x, 290);
  // After a long silence (UltimoTT 100) the next step scales IncX by 0.8, from -0.5 to -0.4.
  enemigo.UltimoTT = 100;  // beyond three frames of silence
  Step(20);
  EXPECT_DOUBLE_EQ(enemigo.IncX, -0.4);
}

}  // namespace
}  // namespace vantrix::enemies
