#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <initializer_list>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "game_process.h"
#include "support/free_port.h"
#include "support/temp_dir.h"

// Online games between processes of the built game on 127.0.0.1: headless, fixed-step, their input
// from replays. Online, a fixed-step run keeps to twenty times real time, so the machines stay
// together; each test's machines run side by side, the tests' games too, and each is bounded in time.
namespace vantrix::program::testing {
namespace {

using namespace std::chrono_literals;
using vantrix::testing::TempDir;

// A replay at 100 ms per tick, up to its "input" line; with a stage, the run goes to it.
std::string Cabecera(int semilla, bool invulnerable, const std::string& fase = "CAVERNAS", int vidas = 3) {
  return "vantrix-replay 1\nseed " + std::to_string(semilla) + "\nfixed-step 100\n" +
         (fase.empty() ? "" : "stage " + fase + "\n") +
         "ship Default\nsettings NumVidas=" + std::to_string(vidas) +
         " Invulnerable=" + (invulnerable ? "1" : "0") +
         " MaxOptions=2 MaxOptionsTotal=4 AceleracionProgresiva=1 InvertirDireccion=0\ninput\n";
}

// One machine: a folder of its own with its replay, and the process once started.
struct Maquina {
  Maquina(const std::string& replay, std::vector<std::string> argumentos) : args(std::move(argumentos)) {
    args.insert(args.begin(), {"--replay", carpeta.write("replay.txt", replay).string()});
  }
  void Arrancar() { proceso = std::make_unique<GameProcess>(carpeta.path(), args); }
  // Waits until it ends by itself, at most `limite`, and keeps its exit code.
  void Esperar(std::chrono::seconds limite) { codigo = proceso->Wait(limite); }
  std::string Ver() const { return proceso->Output() + proceso->Log(); }

  TempDir carpeta;
  std::vector<std::string> args;
  std::unique_ptr<GameProcess> proceso;
  std::optional<int> codigo;  // once waited for (a machine killed on purpose never is)
};

// Lines of the log that hold every one of `textos` (the log keeps each chat line an online game shows).
int LineasCon(const std::string& log, std::initializer_list<std::string_view> textos) {
  int lineas = 0;
  std::size_t inicio = 0;
  while (inicio < log.size()) {
    const std::size_t fin = std::min(log.find('\n', inicio), log.size());
    const std::string_view linea(log.data() + inicio, fin - inicio);
    bool todos = true;
    for (std::string_view texto : textos) todos = todos && linea.find(texto) != std::string_view::npos;
    lineas += todos ? 1 : 0;
    inicio = fin + 1;
  }
  return lineas;
}

// One test's game: its port, its machines, and why the host could not start, if it could not.
struct Juego {
  const std::string puerto = std::to_string(vantrix::testing::FreePort());
  const std::string direccion = "127.0.0.1:" + puerto;
  std::vector<std::unique_ptr<Maquina>> maquinas;
  std::string fallo;

  // Empty when the host started and every machine waited for ended by itself with 0; else what went wrong.
  std::string Fallo() const {
    if (!fallo.empty()) return fallo;
    for (const auto& m : maquinas) {
      if (m->codigo && *m->codigo != 0) return "ended with " + std::to_string(*m->codigo) + ":\n" + m->Ver();
    }
    return "";
  }

  Maquina& Nueva(const std::string& replay, std::vector<std::string> argumentos) {
    maquinas.push_back(std::make_unique<Maquina>(replay, std::move(argumentos)));
    return *maquinas.back();
  }
  // Starts the host and waits until it listens; false, with the reason kept, when it does not.
  bool ArrancarHost(Maquina& host) {
    host.Arrancar();
    if (host.proceso->Started() && EsperarPuerto(std::stoi(puerto), 60s)) return true;
    fallo = "the host never listened:\n" + host.Ver();
    return false;
  }
  Maquina& operator[](std::size_t i) const { return *maquinas[i]; }
};

// Every selected test's game starts before the first test, all at once: a game waits on the online pace
// (at most twenty times real time), hardly on the processor, so the whole program lasts about as long as
// its longest game rather than all of them in a row. Each test then waits for its own and checks it.
class OnlineGameRunTest : public ::testing::Test {
 public:
  static void SetUpTestSuite();
  static void TearDownTestSuite();

 protected:
  void SetUp() override {
    if (std::getenv("VANTRIX_PROGRAM_DIR") == nullptr) GTEST_SKIP() << "no program folder";
  }
  // This test's game, once every machine of it has ended.
  static const Juego& Jugado() {
    const std::string nombre = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    enCurso_.at(nombre).wait();
    return *juegos_.at(nombre);
  }

 private:
  static inline std::map<std::string, std::unique_ptr<Juego>> juegos_;
  static inline std::map<std::string, std::future<void>> enCurso_;
};

// Two machines meet in the lobby; the host chooses CAVERNAS and starts it for both, and each takes the
// full power-up once in play. Both play it to the same end, on the host's clock (the start carries it),
// back in the lobby with the summary, and each saw the other's ship playing.
void JugarParejaEnCavernas(Juego& j) {
  // Ticks 400 and 460: the stage selector's first entry, then Play; the stage starts about tick 463.
  const std::string armada = "600 type armadototal\n600 key enter\n700 type armadototal\n700 key enter\n";
  Maquina& host = j.Nueva(Cabecera(1, true, "") + "0 none\n400 fire\n402 none\n460 fire\n" + armada +
                              "2760 down+fire\n2768 fire\n",
                          {"--create", j.puerto, "--name", "anfitrion", "--frames", "5400"});
  Maquina& cliente = j.Nueva(Cabecera(2, true, "") + "0 fire\n" + armada,
                             {"--join", j.direccion, "--name", "cliente", "--frames", "5100"});
  if (!j.ArrancarHost(host)) return;
  cliente.Arrancar();
  cliente.Esperar(240s);
  host.Esperar(60s);
}

TEST_F(OnlineGameRunTest, AHostAndAClientPlayCavernasToTheSameEnd) {
  const Juego& j = Jugado();
  ASSERT_EQ(j.Fallo(), "");
  const Maquina& host = j[0];
  const Maquina& cliente = j[1];
  // The host is back in the lobby (the client may have seen the game close, if the host ended first).
  const std::string fin = host.proceso->Report("stage_end");
  EXPECT_NE(fin, "efnNada") << host.Ver();
  EXPECT_EQ(host.proceso->Report("state"), "ejChat") << host.Ver();
  for (const Maquina* m : {&host, &cliente}) {
    EXPECT_EQ(m->proceso->Report("stage_end"), fin) << m->Ver();
    EXPECT_EQ(m->proceso->Report("summary"), fin) << m->Ver();
    EXPECT_EQ(m->proceso->Report("remote_seen"), "1") << m->Ver();
  }
}

// The host plays CAVERNAS; two players join it under way and play too. One of them is killed mid-stage:
// once its silence has lasted 30 s it falls, with the line that says so, and the game goes on for the
// other. The host's run lasts at least 45 s (9000 ticks online); the other player's ends first.
void JugarConUnCaido(Juego& j) {
  Maquina& host = j.Nueva(Cabecera(1, true) + "0 fire\n", {"--create", j.puerto, "--stage", "CAVERNAS", "--name",
                                                           "anfitrion", "--frames", "9000"});
  Maquina& cliente = j.Nueva(Cabecera(2, true) + "0 fire\n", {"--join", j.direccion, "--stage", "CAVERNAS",
                                                              "--name", "cliente", "--frames", "6000"});
  Maquina& caido = j.Nueva(Cabecera(3, true) + "0 none\n", {"--join", j.direccion, "--stage", "CAVERNAS",
                                                            "--name", "caido", "--frames", "9000"});
  if (!j.ArrancarHost(host)) return;
  cliente.Arrancar();
  caido.Arrancar();
  std::this_thread::sleep_for(8s);
  caido.proceso->Kill();
  cliente.Esperar(240s);
  host.Esperar(60s);
}

TEST_F(OnlineGameRunTest, AClientKilledMidStageFallsAndTheGameGoesOnForTheOther) {
  const Juego& j = Jugado();
  ASSERT_EQ(j.Fallo(), "");
  const Maquina& host = j[0];
  const Maquina& cliente = j[1];
  // The other player saw the host playing; on the host, it came and left, and the killed one came and
  // fell. Whether the host sees a player who joined a stage under way play in it depends on when that
  // player arrived, which a loaded machine shifts, so the host's side is checked by its chat lines.
  EXPECT_GE(std::stoi("0" + cliente.proceso->Report("remote_seen")), 1) << cliente.Ver();
  EXPECT_EQ(LineasCon(host.proceso->Log(), {"[CHAT] CPU: ", " cliente "}), 2) << host.Ver();
  EXPECT_EQ(LineasCon(host.proceso->Log(), {"[CHAT] CPU: ", " caido "}), 2) << host.Ver();
  // The other player was never sent back to the title: the host's ship is still with it at its end.
  EXPECT_NE(cliente.proceso->Report("state"), "ejMenu") << cliente.Ver();
  EXPECT_GE(std::stoi("0" + cliente.proceso->Report("players")), 2) << cliente.Ver();
}

// Players meet in the lobby: the one who joins late learns the chosen stage and everybody's ships, and a
// line one of them writes reaches every machine once.
void JugarConUnoQueLlegaTarde(Juego& j) {
  // The host's lobby starts on the stage selector: fire chooses the catalogue's first stage.
  Maquina& host = j.Nueva(Cabecera(1, false, "") + "0 none\n200 fire\n202 none\n",
                          {"--create", j.puerto, "--name", "anfitrion", "--frames", "1800"});
  Maquina& primero = j.Nueva(Cabecera(2, false, "") + "0 none\n700 type hola a todos\n700 key enter\n",
                             {"--join", j.direccion, "--name", "primero", "--frames", "1400"});
  Maquina& tarde = j.Nueva(Cabecera(3, false, "") + "0 none\n",
                           {"--join", j.direccion, "--name", "tarde", "--frames", "600"});
  if (!j.ArrancarHost(host)) return;
  primero.Arrancar();
  // The host chooses the stage about a second in, with the first player there; the late one comes after,
  // before the first one writes (at about four seconds). The late one leaves first, a good second and a
  // half before the first one (a sanitized start-up takes a second or more), then the first one.
  std::this_thread::sleep_for(2s);
  tarde.Arrancar();
  tarde.Esperar(60s);
  primero.Esperar(60s);
  host.Esperar(60s);
}

TEST_F(OnlineGameRunTest, ALateJoinerGetsTheStageAndThePlayersAndAChatLineReachesEveryoneOnce) {
  const Juego& j = Jugado();
  ASSERT_EQ(j.Fallo(), "");
  const Maquina& host = j[0];
  const Maquina& primero = j[1];
  const Maquina& tarde = j[2];
  const std::string elegida = host.proceso->Report("chosen");
  EXPECT_NE(elegida, "none") << host.Ver();
  // The late one had the stage and both other ships, each told in its chat as it arrived.
  EXPECT_EQ(tarde.proceso->Report("chosen"), elegida) << tarde.Ver();
  EXPECT_EQ(tarde.proceso->Report("players"), "3") << tarde.Ver();
  for (const char* otro : {" anfitrion ", " primero "}) {
    EXPECT_EQ(LineasCon(tarde.proceso->Log(), {"[CHAT] CPU: ", otro}), 1) << tarde.Ver();
  }
  for (const Maquina* m : {&host, &primero, &tarde}) {
    EXPECT_EQ(LineasCon(m->proceso->Log(), {"[CHAT] primero: hola a todos"}), 1) << m->Ver();
  }
}

// The host's ship takes its peer's slot, 1, and with it slot 1's start height, 40 pixels below the one
// an offline ship (slot 0) starts at; the rest of the play is the offline one's. So the offline replay
// that beats CAVERNAS's boss drops one tick less here to reach the boss's cores, and the host, alone in
// its game, passes the stage as the offline run does.
void JugarSolo(Juego& j) {
  Maquina& host =
      j.Nueva(Cabecera(1, true) + "0 fire\n10 type armadototal\n10 key enter\n2300 down+fire\n2307 fire\n",
              {"--create", j.puerto, "--name", "anfitrion", "--frames", "3600"});
  host.Arrancar();
  host.Esperar(240s);
}

TEST_F(OnlineGameRunTest, AHostAloneFinishesCavernasAsTheOfflineRunDoesFromItsSlotsHeight) {
  const Juego& j = Jugado();
  ASSERT_EQ(j.Fallo(), "");
  const Maquina& host = j[0];
  EXPECT_EQ(host.proceso->Report("stages_completed"), "1") << host.Ver();
  EXPECT_EQ(host.proceso->Report("summary"), "efnCompletado") << host.Ver();
  EXPECT_EQ(host.proceso->Report("state"), "ejChat") << host.Ver();
}

// The host leaves its game in the lobby: the player who offered to stand in for it (PuedoCrear, the
// first such to arrive) becomes the server at once and says so, the other player reconnects to it and
// is told who the new server is, and the game goes on between them: a line the other one writes after
// the change reaches the new server, and it ends in its lobby with the new server's ship.
void JugarSinElHost(Juego& j) {
  const std::string puertoReserva = std::to_string(vantrix::testing::FreePort());
  Maquina& host = j.Nueva(Cabecera(1, false, "") + "0 none\n",
                          {"--create", j.puerto, "--name", "anfitrion", "--frames", "2000"});
  Maquina& reserva = j.Nueva(Cabecera(2, false, "") + "0 none\n",
                             {"--join", j.direccion, "--name", "reserva", "--frames", "10000"});
  reserva.carpeta.write("datos/Vantrix Online.ini",
                        "[Conexiones]\nPuedoCrear=1\nPuerto=" + puertoReserva + "\n");
  Maquina& otro = j.Nueva(Cabecera(3, false, "") + "0 none\n5000 type sigue la partida\n5000 key enter\n",
                          {"--join", j.direccion, "--name", "otro", "--frames", "6000"});
  if (!j.ArrancarHost(host)) return;
  reserva.Arrancar();
  // The reserve is the first player able to be server to arrive: the other one comes after it.
  std::this_thread::sleep_for(2s);
  otro.Arrancar();
  host.Esperar(120s);
  otro.Esperar(240s);
  reserva.Esperar(120s);
}

TEST_F(OnlineGameRunTest, WhenTheHostQuitsTheReserveTakesTheGameOverAndTheOtherPlayerFollows) {
  const Juego& j = Jugado();
  ASSERT_EQ(j.Fallo(), "");
  const Maquina& reserva = j[1];
  const Maquina& otro = j[2];
  EXPECT_EQ(LineasCon(reserva.proceso->Log(), {"[CHAT] CPU: ", "this team is now the server"}), 1)
      << reserva.Ver();
  EXPECT_EQ(LineasCon(otro.proceso->Log(), {"[CHAT] CPU: ", "reserva", "is now the server"}), 1)
      << otro.Ver();
  EXPECT_EQ(LineasCon(reserva.proceso->Log(), {"[CHAT] otro: sigue la partida"}), 1) << reserva.Ver();
  // The new server outlasts the other player, which ends in its lobby with both ships.
  EXPECT_EQ(reserva.proceso->Report("state"), "ejChat") << reserva.Ver();
  EXPECT_EQ(otro.proceso->Report("state"), "ejChat") << otro.Ver();
  EXPECT_EQ(otro.proceso->Report("players"), "2") << otro.Ver();
}

// The values of the summary rows ("name:points:result,...").
std::vector<std::string> Filas(const std::string& filas) {
  std::vector<std::string> lista;
  for (std::size_t inicio = 0; inicio <= filas.size();) {
    const std::size_t fin = std::min(filas.find(',', inicio), filas.size());
    lista.push_back(filas.substr(inicio, fin - inicio));
    inicio = fin + 1;
  }
  return lista;
}

// A host and seven players meet in the lobby and play CAVERNAS together, each with one life: the host
// takes the full power-up, and all dive into the cave's floor at their own tick 3150. Every machine saw
// the seven others play, made the host's enemies under the same identifiers, and shows the same summary:
// eight rows with the same scores and the same failed stage. The engine takes at most two
// connections at a time that have not said hello from one address, so the players come one by one, a
// second (some 200 ticks) apart: the last one dives some 1400 of the host's ticks after the host, and
// the host's run lasts until well after that, for its summary. The players' runs go on well after the
// host's: the host, which does the most, may run behind them, and a player who left before the host's
// summary would be missing from it.
constexpr int kJugadores = 7;

void JugarOchoMaquinas(Juego& j) {
  // Ticks 400 and 3000: the stage selector's first entry, then Play (at least 15 s after its start, when
  // the players, who come a second apart, are all there).
  Maquina& host = j.Nueva(Cabecera(1, false, "", 1) + "0 none\n400 fire\n402 none\n3000 fire\n" +
                              "3040 type armadototal\n3040 key enter\n3150 down+fire\n",
                          {"--create", j.puerto, "--name", "anfitrion", "--frames", "6000"});
  for (int i = 1; i <= kJugadores; ++i) {
    j.Nueva(Cabecera(i + 1, false, "", 1) + "0 fire\n3150 down+fire\n",
            {"--join", j.direccion, "--name", "jugador" + std::to_string(i), "--frames", "6600"});
  }
  if (!j.ArrancarHost(host)) return;
  for (std::size_t i = 1; i < j.maquinas.size(); ++i) {
    j[i].Arrancar();
    std::this_thread::sleep_for(1s);
  }
  for (std::size_t i = 1; i < j.maquinas.size(); ++i) j[i].Esperar(300s);
  host.Esperar(120s);
}

TEST_F(OnlineGameRunTest, EightMachinesPlayCavernasTogetherAndAgreeOnEnemiesScoresAndSummary) {
  const Juego& j = Jugado();
  ASSERT_EQ(j.Fallo(), "");
  const Maquina& host = j[0];
  std::vector<const Maquina*> jugadores;
  for (std::size_t i = 1; i < j.maquinas.size(); ++i) jugadores.push_back(&j[i]);

  const std::string filas = host.proceso->Report("summary_rows");
  const std::vector<std::string> lista = Filas(filas);
  ASSERT_EQ(lista.size(), 8u) << host.Ver();
  for (const std::string& fila : lista) EXPECT_TRUE(fila.ends_with(":efnFallado")) << filas;
  EXPECT_NE(filas.find("anfitrion:"), std::string::npos) << filas;
  const std::string enemigos = host.proceso->Report("enemies_shared");
  EXPECT_GT(std::stoi("0" + enemigos.substr(0, enemigos.find(':'))), 0) << host.Ver();
  EXPECT_EQ(host.proceso->Report("remote_seen"), std::to_string(kJugadores)) << host.Ver();
  for (const Maquina* jugador : jugadores) {
    const GameProcess& p = *jugador->proceso;
    EXPECT_EQ(p.Report("remote_seen"), std::to_string(kJugadores)) << jugador->Ver();
    EXPECT_EQ(p.Report("enemies_shared"), enemigos) << jugador->Ver();
    EXPECT_EQ(p.Report("summary_rows"), filas) << jugador->Ver();
  }
}

void OnlineGameRunTest::SetUpTestSuite() {
  if (std::getenv("VANTRIX_PROGRAM_DIR") == nullptr) return;
  const std::map<std::string, void (*)(Juego&)> guiones = {
      {"AHostAndAClientPlayCavernasToTheSameEnd", JugarParejaEnCavernas},
      {"AClientKilledMidStageFallsAndTheGameGoesOnForTheOther", JugarConUnCaido},
      {"ALateJoinerGetsTheStageAndThePlayersAndAChatLineReachesEveryoneOnce", JugarConUnoQueLlegaTarde},
      {"AHostAloneFinishesCavernasAsTheOfflineRunDoesFromItsSlotsHeight", JugarSolo},
      {"WhenTheHostQuitsTheReserveTakesTheGameOverAndTheOtherPlayerFollows", JugarSinElHost},
      {"EightMachinesPlayCavernasTogetherAndAgreeOnEnemiesScoresAndSummary", JugarOchoMaquinas},
  };
  const ::testing::TestSuite& suite = *::testing::UnitTest::GetInstance()->current_test_suite();
  for (int i = 0; i < suite.total_test_count(); ++i) {
    const ::testing::TestInfo& test = *suite.GetTestInfo(i);
    if (!test.should_run()) continue;
    Juego& juego = *juegos_.emplace(test.name(), std::make_unique<Juego>()).first->second;
    enCurso_.emplace(test.name(), std::async(std::launch::async, guiones.at(test.name()), std::ref(juego)));
  }
}

void OnlineGameRunTest::TearDownTestSuite() {
  enCurso_.clear();  // waits for every game still being played
  juegos_.clear();
}

}  // namespace
}  // namespace vantrix::program::testing
