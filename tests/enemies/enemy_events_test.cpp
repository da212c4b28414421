/*
 * Checks how stage events become enemies. The fixture sets the ship's scroll with EnZona, runs
 * ticks through Step with an events list, and records with Creaciones the ticks in which the
 * number of living enemies grew. The tests cover entering a zone, the spacing and identifiers of
 * repeated creations, the lock after a zone is left, the random spread, the random values of
 * thrown types, dropping events that cannot make an enemy, creation at stage start, telling
 * clients of creations, and groups.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "enemies/bomb_enemies.h"
#include "enemies/enemy_table.h"
#include "enemies/homing_enemies.h"
#include "enemy_fixture.h"
#include "shell/log_capture.h"
#include "stage/events_file.h"

namespace vantrix::enemies {
namespace {

using testing::EnemyTest;

class EnemyEventsTest : public EnemyTest {
 protected:
  // Each test starts with the local ship at scroll 0.
  EnemyEventsTest() : nave(LocalShip(100, 200)) { EnZona(0); }

  // The ship's scroll position, as the stage step sees it.
  void EnZona(double xScroll) {
    // The engine is moved to minus the scroll so the stage and the screen agree, and the ship sits
    // 100 px into the view.
    engine.setPosition(-xScroll, 0);
    nave.x = xScroll + 100;
    nave.XScroll = xScroll;
  }
  std::vector<TEnemigo*> Vivos() const {
    std::vector<TEnemigo*> vivos;
    enemies.ForEach([&](ship::Enemy& e) {
      // Enemies that are dead but not yet swept are skipped.
      if (!e.dead()) vivos.push_back(dynamic_cast<TEnemigo*>(&e));
    });
    return vivos;
  }
  // The ticks (from 1) in which the events created an enemy, over `ticks` ticks of `ms`.
  std::vector<int> Creaciones(stage::EventosMapa& eventos, int ticks, int ms) {
    std::vector<int> cuando;
    // A tick counts as a creation only if the living count grew, so two creations in one tick show
    // as one.
    for (int t = 1; t <= ticks; ++t) {
      const std::size_t antes = Vivos().size();
      Step(ms, &eventos);
      if (Vivos().size() > antes) cuando.push_back(t);
    }
    return cuando;
  }

  ship::TJugador& nave;
};

TEST_F(EnemyEventsTest, AnEventLineMakesItsEnemyWhenAShipEntersTheZone) {
  stage::EventosMapa eventos;
  eventos.ListaEventosEnemigos.push_back(stage::LeerLineaEvento("500,0,700,240,1,512,0,0,0,3,0,"));
  // At scroll 499 the zone starting at 500 has not been entered.
  EnZona(499);
  Step(16, &eventos);
  EXPECT_TRUE(Vivos().empty());
  EnZona(500);
  Step(16, &eventos);
  const std::vector<TEnemigo*> vivos = Vivos();
  ASSERT_EQ(vivos.size(), 1u);
  auto* enemigo = dynamic_cast<TEnemigo1*>(vivos[0]);
  ASSERT_NE(enemigo, nullptr);
  EXPECT_EQ(enemigo->IDEnemigo, 3);
  // The line's speed 512 becomes 2.0, in the same units where 256 moves 1 px per ms in the spread
  // test.
  EXPECT_DOUBLE_EQ(enemigo->Velocidad, 2.0);
  EXPECT_EQ(enemigo->ProbabiDisparo, 0);
  EXPECT_EQ(enemigo->SubTipoEnemigo, "A");
  EXPECT_EQ(enemigo->z(), 7);
  EXPECT_EQ(enemigo->Seguido(), &nave);
  EXPECT_TRUE(motor.EnemigoVivo(3));
  Step(16, &eventos);
  EXPECT_EQ(Vivos().size(), 1u);  // one enemy per event
}

TEST_F(EnemyEventsTest, RepeatedCreationsWaitAtLeast100MillisecondsAndTakeFreshIdentifiers) {
  struct Case {
    std::int32_t PosCadScroll;
    std::vector<int> ticks;  // of 20 ms
  };
  // Ticks are 20 ms: 50 and 100 give the same creations six ticks apart, so 50 is raised to the
  // 100 ms minimum, while 200 spaces them eleven ticks apart.
  const Case cases[] = {{50, {1, 7, 13}}, {100, {1, 7, 13}}, {200, {1, 12, 23}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.PosCadScroll);
    mapa->UltimoID = 10;
    stage::EventosMapa eventos;
    // An empty events list, so the stage start creates nothing and only sets the counter.
    motor.CrearEnemigosIniciales(eventos);  // the stage starts: identifiers from 10 on
    stage::TBRMEvento evento = Evento(4, 300, 200);
    evento.CantidadACrear = 3;
    evento.PosCadScroll = c.PosCadScroll;
    evento.IDEnemigo = 3;
    eventos.ListaEventosEnemigos.push_back(evento);
    EXPECT_EQ(Creaciones(eventos, 30, 20), c.ticks);
    std::vector<std::int32_t> ids;
    for (const TEnemigo* e : Vivos()) ids.push_back(e->IDEnemigo);
    std::sort(ids.begin(), ids.end());
    // The first creation takes the event's identifier 3; the next two take fresh ones after
    // UltimoID 10.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{3, 11, 12}));
    EXPECT_EQ(eventos.ListaEventosEnemigos[0].IDEnemigo, 3);  // the event keeps its own
    // Everything is removed so the next case starts empty.
    for (TEnemigo* e : Vivos()) e->kill();
    engine.sweepDead();
  }
}

TEST_F(EnemyEventsTest, AZoneLeftWaitsFiveSecondsOutsideBeforeItCreatesAgain) {
  stage::EventosMapa eventos;
  // The zone runs from 1000 to 2000 and the enemy is placed at 1800.
  stage::TBRMEvento evento = Evento(4, 1800, 200, 1000);  // ahead of every camera below: it stays
  evento.PosXFinScroll = 2000;
  evento.CantidadACrear = 5;
  eventos.ListaEventosEnemigos.push_back(evento);
  EnZona(1000);
  EXPECT_EQ(Creaciones(eventos, 1, 100), std::vector<int>{1});
  EnZona(900);                                        // left
  EXPECT_TRUE(Creaciones(eventos, 20, 100).empty());  // 2 s outside
  // 2 s outside is not enough, and 10 s back inside makes nothing.
  EnZona(1500);  // back in: the zone is still locked, and stays so while a ship is in it
  EXPECT_TRUE(Creaciones(eventos, 100, 100).empty());
  EnZona(900);
  EXPECT_TRUE(Creaciones(eventos, 49, 100).empty());
  EnZona(1500);
  EXPECT_TRUE(Creaciones(eventos, 1, 100).empty());
  EnZona(900);
  // The earlier 4.9 s outside did not count once the ship came back in; only five unbroken seconds
  // outside since the zone was last left unlock it.
  EXPECT_TRUE(Creaciones(eventos, 50, 100).empty());  // five seconds outside since it was last left
  EnZona(1500);
  EXPECT_EQ(Creaciones(eventos, 1, 100), std::vector<int>{1});
}

TEST_F(EnemyEventsTest, AnEventAtTheStartOfTheStageFiresInTheFirstTick) {
  // A zone starting at 0 or at 1 both fire in the first tick at scroll 0.
  for (std::int32_t desde : {0, 1}) {
    stage::EventosMapa eventos;
    eventos.ListaEventosEnemigos.push_back(Evento(4, 300, 200, desde));
    EXPECT_EQ(Creaciones(eventos, 1, 16), std::vector<int>{1}) << desde;
  }
}

TEST_F(EnemyEventsTest, TheSpreadMovesEachCreationAndTheEventKeepsItsPoint) {
  stage::EventosMapa eventos;
  stage::TBRMEvento evento = Evento(4, 300, 200);
  evento.XVEnemigo = 50;
  evento.YVEnemigo = 20;
  evento.VelocidadEnemigo = 256;
  eventos.ListaEventosEnemigos.push_back(evento);
  // A spread of 50 and 20 asks for bounds of 100 and 40; draws 90 and 5 place the enemy at 300 +
  // 90 - 50 = 340 and 200 + 5 - 20 = 185.
  azar.script = {90, 5};
  Step(16, &eventos);
  ASSERT_EQ(Vivos().size(), 1u);
  EXPECT_EQ(azar.asked[0], 100);
  EXPECT_EQ(azar.asked[1], 40);
  // Placed at (340, 185), then its first move (left at 1 px per ms).
  EXPECT_DOUBLE_EQ(Vivos()[0]->y, 185);
  // VelocidadEnemigo 256 moves it left 1 px per ms, so 16 ms later x is 324, and the event itself
  // keeps 300.
  EXPECT_DOUBLE_EQ(Vivos()[0]->x, 340 - 16);
  EXPECT_EQ(eventos.ListaEventosEnemigos[0].XEnemigo, 300);
}

TEST_F(EnemyEventsTest, ThrownTypesDrawTheirTwoRandomValuesAtCreation) {
  stage::EventosMapa eventos;
  eventos.ListaEventosEnemigos.push_back(Evento(13, 300, 200));
  azar.script = {70, 30};
  // Called without a move pass, so the speeds are still the ones drawn at creation.
  motor.EventosEnemigos(eventos);
  ASSERT_EQ(Vivos().size(), 1u);
  auto* bomba = dynamic_cast<TEnemigo13*>(Vivos()[0]);
  ASSERT_NE(bomba, nullptr);
  EXPECT_DOUBLE_EQ(bomba->VelX, 20 / 256.0);
  EXPECT_DOUBLE_EQ(bomba->VelY, 80 / 256.0);
}

TEST_F(EnemyEventsTest, EventsThatCannotMakeAnEnemyAreDroppedWithALogLine) {
  vantrix::testing::LogCapture log;
  stage::EventosMapa eventos;
  stage::TBRMEvento sinClase = Evento(4, 300, 200);
  sinClase.ClaseEnemigo = "";
  stage::TBRMEvento otraClase = Evento(4, 300, 200);
  otraClase.ClaseEnemigo = "X";
  stage::TBRMEvento subtipo = Evento(4, 300, 200);
  subtipo.SubTipoEnemigo = "Z";
  stage::TBRMEvento tipo = Evento(40, 300, 200);
  stage::TBRMEvento id = Evento(4, 300, 200);
  id.IDEnemigo = 62500;
  stage::TBRMEvento bueno = Evento(4, 300, 200);
  // The five bad events: empty class, class "X", subtype "Z", type 40 beyond the 33 flying types,
  // and identifier 62500 beyond the table; each is removed from the list with a line containing
  // "descartado".
  eventos.ListaEventosEnemigos = {sinClase, otraClase, subtipo, tipo, id, bueno};
  Step(16, &eventos);
  EXPECT_EQ(eventos.ListaEventosEnemigos.size(), 1u);
  EXPECT_EQ(Vivos().size(), 1u);
  const std::vector<std::string> lineas = log.lines();
  EXPECT_EQ(std::count_if(lineas.begin(), lineas.end(),
                          [](const std::string& l) { return l.find("descartado") != std::string::npos; }),
            5);
}

TEST_F(EnemyEventsTest, TheStageStartCreatesTheEventsWithNothingToCountOnce) {
  stage::EventosMapa eventos;
  stage::TBRMEvento inicial = Evento(4, 3300, 200, 3000);
  // CantidadACrear 0 marks the event for creation at stage start; a spread of 10 with a draw of 15
  // gives 3300 + 15 - 10 = 3305, and the event stores it.
  inicial.CantidadACrear = 0;
  inicial.XVEnemigo = 10;
  eventos.ListaEventosEnemigos = {inicial, Evento(4, 3300, 200, 3000)};
  azar.script = {15};
  motor.CrearEnemigosIniciales(eventos);
  ASSERT_EQ(Vivos().size(), 1u);
  EXPECT_DOUBLE_EQ(Vivos()[0]->x, 3305);
  EXPECT_EQ(eventos.ListaEventosEnemigos[0].XEnemigo, 3305);  // the spread is kept
  EnZona(3000);
  // Entering the zone later creates only the other event, once in 20 ticks.
  EXPECT_EQ(Creaciones(eventos, 20, 16), std::vector<int>{1});  // only the other event
}

// The clients hear the identifier the enemy has in the host's table: the event's, or, when a live enemy
// holds that one, the fresh one the table gave instead.
TEST_F(EnemyEventsTest, TheHostTellsTheClientsOfEveryCreationUnderItsTablesIdentifier) {
  // Messages count as connected and this side as the server, so each creation is told to the
  // clients.
  messages.connected = messages.server = true;
  stage::EventosMapa eventos;
  stage::TBRMEvento evento = Evento(4, 300, 200);
  evento.IDEnemigo = 8;
  eventos.ListaEventosEnemigos.push_back(evento);
  Step(16, &eventos);
  EXPECT_EQ(online.creaciones, std::vector<std::int32_t>{8});
  TEnemigo* primero = motor.Table().Enemigo(8);
  ASSERT_NE(primero, nullptr);
  stage::TBRMEvento otro = Evento(4, 300, 300);
  otro.IDEnemigo = 8;
  eventos.ListaEventosEnemigos = {otro};
  // A second event asks for 8 while the first enemy still holds it, so it is told under the fresh
  // identifier the table gave, and entry 8 keeps the first enemy.
  Step(16, &eventos);
  ASSERT_EQ(online.creaciones.size(), 2u);
  EXPECT_NE(online.creaciones[1], 8);
  EXPECT_EQ(motor.Table().Enemigo(8), primero);
  const TEnemigo* segundo = motor.Table().Enemigo(online.creaciones[1]);
  ASSERT_NE(segundo, nullptr);
  EXPECT_DOUBLE_EQ(segundo->y, 300);
}

TEST_F(EnemyEventsTest, FormationsKeepTheEventsGroupAndOthersTakeNone) {
  stage::EventosMapa eventos;
  stage::TBRMEvento formacion = Evento(3, 300, 200);
  formacion.Grupo = 4;
  stage::TBRMEvento suelto = Evento(4, 300, 300);
  suelto.Grupo = 4;
  suelto.IDEnemigo = 2;
  eventos.ListaEventosEnemigos = {formacion, suelto};
  motor.EventosEnemigos(eventos);
  std::vector<std::int32_t> grupos;
  for (const TEnemigo* e : Vivos()) grupos.push_back(e->Grupo);
  // Type 3 keeps the event's group 4, while the type 4 enemy with the same group gets 0; the
  // formation is listed first.
  EXPECT_EQ(grupos, (std::vector<std::int32_t>{4, 0}));
}

}  // namespace
}  // namespace vantrix::enemies
