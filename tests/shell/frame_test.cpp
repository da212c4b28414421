/*
 * Drives Frame::DXTimerTimer one tick at a time with fakes for every port, and checks what the
 * tick calls, in which order, and what it changes in ShellState. Each fake with a journal records
 * its step in the shared Diario, which can also make a step throw, so a test reads the exact
 * sequence of calls and the error lines logged for a failing step. The fixture builds a fresh
 * Frame per tick over the same ShellState, fakes and ManualClock. The first argument of
 * DXTimerTimer acts as elapsed milliseconds throughout, and MasterTest adds a host in the lobby
 * that supervises which team is master.
 */
#include "shell/frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "log_capture.h"
#include "platform/clock.h"
#include "support/fake_online_play.h"
#include "support/fake_sound.h"

namespace vantrix::shell {
namespace {

using Llamadas = std::vector<std::string>;

// Every fake writes its calls into one journal and throws when told to.
struct Diario {
  // Every step in call order, including a step that then throws.
  Llamadas llamadas;
  // Maps a step name to the action run when that step is recorded; a step with no entry only
  // records.
  std::map<std::string, std::function<void()>> fallos;

  void anotar(const std::string& paso) {
    llamadas.push_back(paso);
    // Recording comes before throwing, so a failing step still shows in llamadas.
    if (auto fallo = fallos.find(paso); fallo != fallos.end()) fallo->second();
  }
};

class ControlesFalsos final : public ControlesTick {
 public:
  explicit ControlesFalsos(Diario& d) : d_(d) {}
  std::uint64_t Estados() const override { return estados; }
  // Moves siguientes into estados, so Estados() read before Leer in a tick gives the previous
  // tick's states.
  void Leer() override {
    d_.anotar("Leer");
    estados = siguientes;
  }
  void TeclasShell() override { d_.anotar("Joystick"); }

  std::uint64_t estados = 0;
  std::uint64_t siguientes = 0;

 private:
  Diario& d_;
};

class WebFalsa final : public WebLobby {
 public:
  explicit WebFalsa(Diario& d) : d_(d) {}
  void RefrescarPublicacion() override { d_.anotar("Publicar"); }
  void RetirarPublicacion() override {}

 private:
  Diario& d_;
};

// What the loop reads of a ship.
struct Resumen {
  // Brace lists in the tests fill these in order: team, local, has the stage, state.
  int idEquipo = 0;
  bool local = false;
  bool tengoLaFase = false;
  EstadoJuego estado = EstadoJuego::ejPasarPreMenu;
};

class JugadoresFalsos final : public Players {
 public:
  DatosNave& JugadorLocal() override { return local_; }
  // Rebuilds naves_ from lista on each call, so the returned pointers stay valid only until the
  // next call.
  std::vector<DatosNave*> ListaJugadores() override {
    naves_.clear();
    for (const Resumen& r : lista) {
      DatosNave nave;
      nave.IDEquipo = r.idEquipo;
      nave.Local = r.local;
      nave.TengoLaFase = r.tengoLaFase;
      nave.Estado = r.estado;
      naves_.push_back(nave);
    }
    std::vector<DatosNave*> punteros;
    for (DatosNave& nave : naves_) punteros.push_back(&nave);
    return punteros;
  }
  const DatosNave* JugadorVisto() const override { return nullptr; }
  void Ordenar(bool) override {}
  void ReiniciarJugador(bool, bool) override {}
  void MostrarJugador(bool) override {}
  void Adelantar(double) override {}
  void PintarPantallaJuego(bool) override {}
  void PintarNombresRemotos() override {}

  std::vector<Resumen> lista;

 private:
  DatosNave local_;
  std::vector<DatosNave> naves_;
};

class MundoFalso final : public MundoTick {
 public:
  double X() const override { return x_; }
  double Y() const override { return y_; }
  void Fijar(double x, double y) override {
    x_ = x;
    y_ = y;
  }

 private:
  double x_ = 0;
  double y_ = 0;
};

class FaseFalsa final : public FaseTick {
 public:
  explicit FaseFalsa(Diario& d) : d_(d) {}
  // cargada tells the tick whether a stage is loaded; OtrosEventos hands back resultado as the
  // test set it.
  bool HayFase() const override { return cargada; }
  void EventosEnemigos() override { d_.anotar("EventosEnemigos"); }
  OtherEvents OtrosEventos() override {
    d_.anotar("OtrosEventos");
    return resultado;
  }

  bool cargada = true;
  OtherEvents resultado;

 private:
  Diario& d_;
};

class EstadosFalsos final : public EstadosTick {
 public:
  explicit EstadosFalsos(Diario& d) : d_(d) {}
  // The state passed in is ignored; fin alone decides whether the tick goes on.
  FinEstado Ejecutar(EstadoJuego) override {
    d_.anotar("Estado");
    return fin;
  }
  FinEstado fin = FinEstado::Seguir;

 private:
  Diario& d_;
};

class TareasFalsas final : public TareasTick {
 public:
  explicit TareasFalsas(Diario& d) : d_(d) {}
  void EjecutarPendientes() override { d_.anotar("Tareas"); }

 private:
  Diario& d_;
};

class FrameTest : public ::testing::Test {
 protected:
  // By default the sound and online fakes record into the journal, the online fake is a connected
  // host, and the only ship is the local one, playing a loaded stage.
  FrameTest() {
    sonido.alActualizar = [this] { diario.anotar("Sonido"); };
    online.conectado = true;
    online.servidor = true;
    // Each online call is recorded under the name the fake gives it, such as Recibir or Enviar 15.
    online.alLlamar = [this](const std::string& llamada) { diario.anotar(llamada); };
    estado.EstadoJuego = EstadoJuego::ejFase;
    jugadores.lista = {{0, true, true, EstadoJuego::ejFase}};  // the local ship, playing
  }

  Frame frame(bool conOnline = false) {
    // Without conOnline the tick gets sinOnline, so no Recibir or Enviar entries appear in the
    // journal.
    OnlinePlay& conectado = conOnline ? static_cast<OnlinePlay&>(online) : sinOnline;
    // A new Frame is made for each call, so whatever carries over between ticks is kept in estado,
    // the fakes or reloj.
    return Frame(estado, PuertosTick{sonido, conectado, web, controles, jugadores, fase, estados, mundo, tareas},
                 reloj);
  }

  Diario diario;
  ShellState estado;
  testing::FakeSound sonido;
  testing::FakeOnlinePlay online;
  testing::FakeOnlinePlay sinOnline;  // never connected
  WebFalsa web{diario};
  ControlesFalsos controles{diario};
  JugadoresFalsos jugadores;
  FaseFalsa fase{diario};
  EstadosFalsos estados{diario};
  MundoFalso mundo;
  TareasFalsas tareas{diario};
  platform::ManualClock reloj;
};

TEST_F(FrameTest, StepsRunInTheirFixedOrder) {
  // A connected host in a stage runs these nine steps in this order.
  frame(true).DXTimerTimer(16, 15);
  EXPECT_EQ(diario.llamadas, (Llamadas{"Sonido", "Recibir", "Leer", "Joystick", "EventosEnemigos", "Estado",
                                       "OtrosEventos", "Enviar 15", "Tareas"}));
}

TEST_F(FrameTest, AHandlerThatEndsTheTickSkipsTheStageAreaAndTheSendButNotTheQueuedWork) {
  // Ending the tick drops OtrosEventos and the send but keeps Tareas, which comes last.
  estados.fin = FinEstado::TerminarTick;
  frame(true).DXTimerTimer(16, 15);
  EXPECT_EQ(diario.llamadas,
            (Llamadas{"Sonido", "Recibir", "Leer", "Joystick", "EventosEnemigos", "Estado", "Tareas"}));
}

TEST_F(FrameTest, QueuedWorkRunsOfflineToo) {
  // In the menu and offline there is no online traffic, no enemy events and no stage area.
  estado.EstadoJuego = EstadoJuego::ejMenu;
  frame(false).DXTimerTimer(16, 15);
  EXPECT_EQ(diario.llamadas, (Llamadas{"Sonido", "Leer", "Joystick", "Estado", "Tareas"}));
}

// A paused game reads the keys (one of them ends the pause) and runs the queued work, nothing else: the
// game clock's time limit does not count down and the world stays still.
TEST_F(FrameTest, APausedTickOnlyReadsTheKeysAndRunsTheQueuedWork) {
  estado.Pausado = true;
  estado.PartidaIniciada = true;
  // Game time ends at 60000 ms and the clock stands at 30000, so 30 seconds are left once a tick
  // runs unpaused.
  estado.FinTiempo = 60000;
  estado.TiempoRestante = 60;
  reloj.advanceMs(30000);
  frame(true).DXTimerTimer(16, 15);
  EXPECT_EQ(diario.llamadas, (Llamadas{"Leer", "Joystick", "Tareas"}));
  // The paused tick left the count as it was.
  EXPECT_EQ(estado.TiempoRestante, 60);
  estado.Pausado = false;
  diario.llamadas.clear();
  frame(true).DXTimerTimer(16, 15);
  EXPECT_EQ(diario.llamadas.front(), "Sonido");
  EXPECT_EQ(estado.TiempoRestante, 30);
}

// One failing step: the journal name to throw at, what it throws, and the two lines it must log,
// first the exception's type and message, then the step that failed.
struct CasoFallo {
  const char* paso;
  std::function<void()> lanzar;
  const char* primeraLinea;
  const char* lineaPaso;
};

class FrameFalloTest : public FrameTest, public ::testing::WithParamInterface<CasoFallo> {};

TEST_P(FrameFalloTest, AThrowingStepIsLoggedWithItsTwoLinesAndLaterStepsStillRun) {
  testing::LogCapture log;
  diario.fallos[GetParam().paso] = GetParam().lanzar;
  frame(true).DXTimerTimer(16, 15);
  // The full sequence still runs: the failing step is in the journal because Diario records before
  // throwing, and every later step runs.
  EXPECT_EQ(diario.llamadas, (Llamadas{"Sonido", "Recibir", "Leer", "Joystick", "EventosEnemigos", "Estado",
                                       "OtrosEventos", "Enviar 15", "Tareas"}));
  // Exactly two lines are logged, type and message first, then the step.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{GetParam().primeraLinea, GetParam().lineaPaso}));
}

// Seven of the nine steps are covered; a standard exception is named by its own type even when
// derived, as out_of_range shows, and a thrown int logs as an unknown exception without a type.
INSTANTIATE_TEST_SUITE_P(
    Pasos, FrameFalloTest,
    ::testing::Values(
        CasoFallo{"Sonido", [] { throw std::runtime_error("sin mezclador"); },
                  "[BUCLE] ERROR std::runtime_error : sin mezclador", "[BUCLE] ERROR in Sonido.Update"},
        CasoFallo{"Recibir", [] { throw std::out_of_range("trama"); },
                  "[BUCLE] ERROR std::out_of_range : trama",
                  "[BUCLE] ERROR in Online.RecibirTramasPendientes"},
        CasoFallo{"Joystick", [] { throw std::logic_error("joystick"); },
                  "[BUCLE] ERROR std::logic_error : joystick", "[BUCLE] ERROR in Controles.Update"},
        CasoFallo{"EventosEnemigos", [] { throw std::invalid_argument("evento"); },
                  "[BUCLE] ERROR std::invalid_argument : evento", "[BUCLE] ERROR in Eventos.Update"},
        CasoFallo{"Estado", [] { throw 42; }, "[BUCLE] ERROR desconocido : excepción sin tipo",
                  "[BUCLE] ERROR in Estados.Update"},
        CasoFallo{"OtrosEventos", [] { throw std::runtime_error("scroll"); },
                  "[BUCLE] ERROR std::runtime_error : scroll", "[BUCLE] ERROR in Scroll.Update"},
        CasoFallo{"Enviar 15", [] { throw std::runtime_error("socket"); },
                  "[BUCLE] ERROR std::runtime_error : socket",
                  "[BUCLE] ERROR in Online.EnviarTramasPendientes"}));

TEST_F(FrameTest, MoveCountIsCappedAtOneHundredAndDrivesTheCycle) {
  // 250 ms is capped to a MoveCount of 100; the scoreboard cycle goes 4950 + 100 = 5050 and comes
  // back to 50, and LagSonidoDisparo takes the same 100.
  estado.CicloMarcador = 4950;
  frame().DXTimerTimer(250, 15);
  EXPECT_EQ(estado.MoveCount, 100);
  EXPECT_EQ(estado.CicloMarcador, 50);
  EXPECT_EQ(estado.LagSonidoDisparo, 100);
}

TEST_F(FrameTest, OnlyOfflineMachinesAndTheHostEvaluateEnemyEvents) {
  struct Caso {
    bool conOnline, conectado, servidor, evalua;
  };
  // Offline or not connected, the machine evaluates enemy events itself; once connected, only the
  // host does.
  for (const Caso caso : {Caso{false, false, false, true}, Caso{true, false, false, true},
                          Caso{true, true, true, true}, Caso{true, true, false, false}}) {
    diario.llamadas.clear();
    online.conectado = caso.conectado;
    online.servidor = caso.servidor;
    frame(caso.conOnline).DXTimerTimer(16, 15);
    const bool evaluo = std::count(diario.llamadas.begin(), diario.llamadas.end(), "EventosEnemigos") == 1;
    EXPECT_EQ(evaluo, caso.evalua) << caso.conOnline << caso.conectado << caso.servidor;
  }
}

TEST_F(FrameTest, NoEnemyEventsWhileEveryShipIsInTheLobby) {
  jugadores.lista = {{1, true, true, EstadoJuego::ejChat}, {2, false, false, EstadoJuego::ejChat}};
  estado.EstadoJuego = EstadoJuego::ejChat;
  frame().DXTimerTimer(16, 15);
  EXPECT_TRUE(estado.TodosEnLobby);
  EXPECT_FALSE(estado.TodosTienenFase);
  EXPECT_EQ(std::count(diario.llamadas.begin(), diario.llamadas.end(), "EventosEnemigos"), 0);
}

TEST_F(FrameTest, MinimisedSkipsSoundAndControls) {
  // Minimised, the tick skips sound, Leer and the shell keys; this frame is offline, so there is
  // no online traffic either.
  estado.Minimizado = true;
  frame().DXTimerTimer(16, 15);
  EXPECT_EQ(diario.llamadas, (Llamadas{"EventosEnemigos", "Estado", "OtrosEventos", "Tareas"}));
}

TEST_F(FrameTest, PreviousStatesAreTheOnesBeforeThisTicksRead) {
  // Leer moves this into the controls' states during the first tick.
  controles.siguientes = 16;  // button 1 goes down
  frame().DXTimerTimer(16, 15);
  // EstadoAnterior is taken before Leer, so the first tick still sees 0.
  EXPECT_EQ(estado.EstadoAnterior, 0u);
  EXPECT_EQ(controles.Estados(), 16u);
  frame().DXTimerTimer(16, 15);
  EXPECT_EQ(estado.EstadoAnterior, 16u);  // held: no new press
}

TEST_F(FrameTest, GameClockCountsWholeSecondsLeftIncludingHours) {
  struct Caso {
    std::uint64_t finMs;
    EstadoJuego estadoJuego;
    bool iniciada;
    std::uint16_t restante;
  };
  // The clock stands at 10000 ms for every case.
  reloj.advanceMs(10'000);
  // Cases: 3660.999 s left truncates to 3660 (61 minutes), an end already passed gives 0, a
  // million seconds in the lobby caps at 65535, and the end-of-stage state or an unstarted game
  // leaves the preset 7 alone.
  for (const Caso caso :
       {Caso{10'000 + 61 * 60'000 + 999, EstadoJuego::ejFase, true, 3660},
        Caso{5'000, EstadoJuego::ejFase, true, 0},
        Caso{10'000 + 1'000'000'000, EstadoJuego::ejChat, true, 65535},
        Caso{20'000, EstadoJuego::ejFinFase, true, 7}, Caso{20'000, EstadoJuego::ejFase, false, 7}}) {
    estado.TiempoRestante = 7;
    estado.FinTiempo = caso.finMs;
    estado.EstadoJuego = caso.estadoJuego;
    estado.PartidaIniciada = caso.iniciada;
    frame().DXTimerTimer(16, 15);
    EXPECT_EQ(estado.TiempoRestante, caso.restante) << caso.finMs;
  }
}

TEST_F(FrameTest, TheWorldScrollsOnlyWhilePlayingAndNeverBecomesPositive) {
  struct Caso {
    EstadoJuego estadoJuego;
    double x, y, incX, incY, xEsperada, yEsperada;
  };
  for (const Caso caso :
       {Caso{EstadoJuego::ejFase, -5, -5, 10, 2, -15, -7}, Caso{EstadoJuego::ejFase, -5, -1, -10, -2, 0, 0},
        Caso{EstadoJuego::ejChat, -5, -5, 10, 10, -5, -5}}) {
    estado.EstadoJuego = caso.estadoJuego;
    mundo.Fijar(caso.x, caso.y);
    estado.IncScrollX = caso.incX;
    estado.IncScrollY = caso.incY;
    frame().DXTimerTimer(16, 15);
    EXPECT_DOUBLE_EQ(mundo.X(), caso.xEsperada);
    EXPECT_DOUBLE_EQ(mundo.Y(), caso.yEsperada);
  }
}

TEST_F(FrameTest, ScrollFactorsEaseBackExactlyWithoutOvershoot) {
  // X eases towards 1 and Y towards 0 by ms / 1024 per tick and stops on the target: 100 / 1024 is
  // about 0.098, more than the 0.05 gap on each axis.
  estado.FactorScrollX = 0.95;
  estado.FactorScrollY = -0.05;
  frame().DXTimerTimer(100, 15);  // a step of 100/1024 is larger than either gap
  EXPECT_EQ(estado.FactorScrollX, 1.0);
  EXPECT_EQ(estado.FactorScrollY, 0.0);

  estado.FactorScrollX = 2;
  estado.FactorScrollY = 0.5;
  // 64 / 1024 = 0.0625 falls short of both gaps, so both factors move down by exactly that.
  frame().DXTimerTimer(64, 15);
  EXPECT_DOUBLE_EQ(estado.FactorScrollX, 2 - 64.0 / 1024);
  EXPECT_DOUBLE_EQ(estado.FactorScrollY, 0.5 - 64.0 / 1024);
}

TEST_F(FrameTest, ScrollFactorsHoldOnTheAxisASpeedEventCoversAndBothWhileTheScrollIsStopped) {
  struct Caso {
    OtherEvents eventos;
    double xEsperada, yEsperada;
  };
  const double paso = 100.0 / 1024;
  // The first event flag holds X, the second holds Y, and the third holds both; the fourth stays
  // false throughout.
  for (const Caso& caso : {Caso{{true, false, false, false}, 3, 0.5 - paso},
                           Caso{{false, true, false, false}, 3 - paso, 0.5},
                           Caso{{false, false, true, false}, 3, 0.5}}) {
    fase.resultado = caso.eventos;
    estado.FactorScrollX = 3;
    estado.FactorScrollY = 0.5;
    frame().DXTimerTimer(100, 15);
    EXPECT_DOUBLE_EQ(estado.FactorScrollX, caso.xEsperada);
    EXPECT_DOUBLE_EQ(estado.FactorScrollY, caso.yEsperada);
  }
}

TEST_F(FrameTest, TheLobbyRunsTheStageAreaOnlyWithAStageLoaded) {
  estado.EstadoJuego = EstadoJuego::ejChat;
  // In the lobby without a loaded stage, neither OtrosEventos nor the easing of the scroll factors
  // runs.
  fase.cargada = false;
  estado.FactorScrollX = 3;
  frame().DXTimerTimer(100, 15);
  EXPECT_EQ(estado.FactorScrollX, 3);
  EXPECT_EQ(std::count(diario.llamadas.begin(), diario.llamadas.end(), "OtrosEventos"), 0);
}

TEST_F(FrameTest, TheHostRepublishesItsGameEveryFiveMinutes) {
  // 50 ms brings LagPublicar to exactly 300000, which does not publish; 1 ms more passes it,
  // publishes once and resets the lag to 0.
  estado.LagPublicar = 300'000 - 50;
  frame(true).DXTimerTimer(50, 15);
  EXPECT_EQ(std::count(diario.llamadas.begin(), diario.llamadas.end(), "Publicar"), 0);
  frame(true).DXTimerTimer(1, 15);
  EXPECT_EQ(std::count(diario.llamadas.begin(), diario.llamadas.end(), "Publicar"), 1);
  EXPECT_EQ(estado.LagPublicar, 0);
}

class MasterTest : public FrameTest {
 protected:
  // A host that is Master, in the lobby, with no ship of its own; ticks runs n connected ticks of
  // ms each.
  MasterTest() {
    estado.Master = true;
    estado.EstadoJuego = EstadoJuego::ejChat;
    jugadores.lista.clear();  // the host does not play
  }
  void ticks(int n, int ms = 100) {
    for (int i = 0; i < n; ++i) frame(true).DXTimerTimer(ms, 15);
  }
};

TEST_F(MasterTest, WithNoShipLeftTheMasterBecomesZeroAfterFiveSecondsAndIsSentOnce) {
  estado.IDMaster = 3;
  ticks(50);  // exactly 5000 ms: not yet
  EXPECT_EQ(estado.IDMaster, 3);
  EXPECT_TRUE(online.mastersEnviados.empty());
  // Twenty more ticks pass the limit; the master becomes 0 and is sent once, not again on the
  // later ticks.
  ticks(20);
  EXPECT_EQ(estado.IDMaster, 0);
  EXPECT_EQ(online.mastersEnviados, (std::vector<int>{0}));
}

TEST_F(MasterTest, TheFirstShipBecomesMasterWhenTheMasterLeft) {
  estado.IDMaster = 3;
  // Both ships' teams are still in the engine, so after 5100 ms the first one in the list takes
  // over.
  jugadores.lista = {{5, false, true, EstadoJuego::ejChat}, {6, false, true, EstadoJuego::ejChat}};
  online.equipos = {5, 6};
  ticks(51);
  EXPECT_EQ(estado.IDMaster, 5);
  EXPECT_EQ(estado.LagMaster, 0);
  EXPECT_EQ(online.mastersEnviados, (std::vector<int>{5}));
  ticks(100);  // a valid master is left alone
  EXPECT_EQ(online.mastersEnviados.size(), 1u);
}

TEST_F(MasterTest, AMasterWhoseTeamLeftTheEngineIsReplaced) {
  estado.IDMaster = 5;
  jugadores.lista = {{6, false, true, EstadoJuego::ejChat}, {5, false, true, EstadoJuego::ejChat}};
  // Team 5 is no longer in the engine, so master 5 is dropped for 6, the first ship whose team is
  // still present.
  online.equipos = {6};
  ticks(51);
  EXPECT_EQ(estado.IDMaster, 6);
}

TEST_F(MasterTest, WhenTheHostPlaysThereIsNoMaster) {
  estado.IDMaster = 5;
  // The local ship in the list means the host plays: the master is cleared within two ticks, well
  // before 5000 ms, and LagMaster is reset.
  jugadores.lista = {{0, true, true, EstadoJuego::ejChat}, {5, false, true, EstadoJuego::ejChat}};
  online.equipos = {5};
  ticks(2);
  EXPECT_EQ(estado.IDMaster, 0);
  EXPECT_EQ(online.mastersEnviados, (std::vector<int>{0}));
  EXPECT_EQ(estado.LagMaster, 0);
}

TEST_F(MasterTest, ClientsAndHostsWithoutAMasterSuperviseNothing) {
  estado.IDMaster = 3;
  // First a client that is Master, then a host that is not: neither changes IDMaster or sends one.
  online.servidor = false;
  ticks(60);
  estado.Master = false;
  online.servidor = true;
  ticks(60);
  EXPECT_EQ(estado.IDMaster, 3);
  EXPECT_TRUE(online.mastersEnviados.empty());
}

}  // namespace
}  // namespace vantrix::shell
