#include "program/online_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "enemies/enemy_engine.h"
#include "game_fixture.h"
#include "online/game_messages.h"
#include "online/message_policy.h"
#include "online/peer.h"
#include "online/send_slots.h"
#include "platform/clock.h"
#include "shell/config.h"
#include "ship/player_list.h"
#include "ship/player_ship.h"
#include "support/free_port.h"
#include "support/temp_dir.h"
#include "shell/util/text.h"

// The online game over the game's real ships, with another machine on 127.0.0.1 that is only an online
// engine: the test speaks the game's messages through it and reads what the game sends back.
namespace vantrix::program::testing {
namespace {

using namespace std::chrono_literals;
using shell::EstadoJuego;

// The other machine: every game message it receives, parsed.
class OtraMaquina final : public online::OnlineHandler {
 public:
  void OnMensaje(online::TBRMEquipo&, std::string_view texto, int) override {
    for (online::GameMessage& m : online::ReadMessages(texto)) recibidos.push_back(std::move(m));
  }
  void OnEquipoEntra(online::TBRMEquipo& e) override {
    eventos.push_back("entra " + std::to_string(e.ID));
    if (alEntrar) alEntrar(e);
  }
  void OnEquipoSale(online::TBRMEquipo&) override {}
  void OnEquipoCae(online::TBRMEquipo&) override {}
  void OnNuevoServidor(online::TBRMEquipo&) override {}
  void OnCierreManual() override {}
  void OnDesconexion() override { eventos.push_back("desconexion"); }
  void OnError(int, std::string_view) override {}

  template <class T>
  std::vector<T> De() const {
    std::vector<T> encontrados;
    for (const online::GameMessage& m : recibidos) {
      if (const T* t = std::get_if<T>(&m)) encontrados.push_back(*t);
    }
    return encontrados;
  }
  std::vector<online::GameMessage> recibidos;
  std::vector<std::string> eventos;
  // What a host does as a peer arrives, before it answers the peer's hello.
  std::function<void(online::TBRMEquipo&)> alEntrar;
};

online::OnlineSettings EnLoopback() {
  online::OnlineSettings ajustes;
  ajustes.bindIp = "127.0.0.1";
  return ajustes;
}

class OnlineGameTest : public JuegoTest {
 protected:
  OnlineGameTest() {
    config.NombreJugador = config.NombreServidor = "Ana";
    jugadores.Local().Nombre = "Ana";
    red.Enlazar(OnlineGameParts{juego, jugadores, enemigos, configuracion});
    mensajesNaves.destino = &red;
  }
  ~OnlineGameTest() override {
    mensajesNaves.destino = nullptr;
    red.Desenlazar();
  }

  // Both machines run their receive and send steps until `hecho` holds (`ms` at most).
  bool Bombear(const std::function<bool()>& hecho, int ms = 5000) {
    for (int i = 0; i < ms; ++i) {
      red.RecibirTramasPendientes();
      red.EnviarTramasPendientes(15);
      otro.RecibirTramasPendientes();
      otro.EnviarTramasPendientes(15);
      if (hecho()) return true;
      std::this_thread::sleep_for(1ms);
    }
    return false;
  }

  // This game hosts; the other machine joins it as "Bea".
  void Hospedar() {
    config.Puerto = 0;  // any free port
    bool creada = false;
    ASSERT_TRUE(red.ConectarPartida(true, [&](bool ok) { creada = ok; }));
    ASSERT_TRUE(creada);
    ASSERT_TRUE(otro.UnirseAPartida("127.0.0.1", red.Motor().MiPuerto(), 0, "Bea", false));
    ASSERT_TRUE(Bombear([&] { return !otra.De<online::PlayersList>().empty(); }));
  }

  // The other machine hosts; this game joins it.
  void Unirse() {
    ASSERT_TRUE(otro.CrearPartida(0, "Host"));
    red.FijarDireccion("127.0.0.1", otro.MiPuerto());
    std::optional<bool> unida;
    ASSERT_TRUE(red.ConectarPartida(false, [&](bool ok) { unida = ok; }));
    ASSERT_TRUE(Bombear([&] { return unida.has_value() && !otra.De<online::Announcement>().empty(); }));
    ASSERT_TRUE(*unida);
  }

  // The other machine, the host, sends a message to this game.
  void DelHost(const online::GameMessage& mensaje) { otro.EnviarTrama(0, online::BuildMessage(mensaje), false); }

  // The reasons the host's own checks would give for refusing (or rewriting) what this game sent it,
  // as the client with peer ID `id`.
  std::vector<std::string> RechazosDelHost(int id) const {
    online::PolicyView host;
    host.server = true;
    host.localId = otro.EquipoLocal()->ID;
    host.livePeer[static_cast<std::size_t>(host.localId)] = host.livePeer[static_cast<std::size_t>(id)] = true;
    std::vector<std::string> motivos;
    for (const online::GameMessage& m : otra.recibidos) {
      const online::Admission admitido = online::AdmitMessage(m, {id, false}, host);
      if (!admitido.message || *admitido.reason != '\0') motivos.emplace_back(admitido.reason);
    }
    return motivos;
  }

  int NavesRemotas() {
    const auto naves = jugadores.World().players.Ships();
    return static_cast<int>(std::count_if(naves.begin(), naves.end(), [](auto* n) { return !n->Local; }));
  }

  platform::SystemClock real;
  vantrix::testing::TempDir carpeta;
  shell::Configuracion configuracion{carpeta.path(), false};
  OnlineGame red{real, reloj, EnLoopback(), 30};  // batches on the game's clock, as in a fixed-step run
  enemies::EnemyEngine enemigos{jugadores.World(), red, [](int) { return 0; }};
  OtraMaquina otra;
  online::TBRMOnlineEngine otro{real, otra, EnLoopback()};
};

TEST_F(OnlineGameTest, AJoinThatFindsNoGameOffersToRetryAndNoPutsTheShipBackInSlotZero) {
  red.FijarDireccion("127.0.0.1", vantrix::testing::FreePort());
  std::vector<bool> resultados;
  ASSERT_TRUE(red.ConectarPartida(false, [&](bool ok) { resultados.push_back(ok); }));
  EXPECT_EQ(preguntas.esperas.back(), juego.Mensaje("m57"));
  ASSERT_TRUE(Bombear([&] { return !preguntas.abiertas.empty(); }));
  EXPECT_EQ(preguntas.abiertas.front().texto, juego.Mensaje("m35"));
  preguntas.Responder(1);  // yes: the wait again, and a second try
  EXPECT_EQ(preguntas.esperas.back(), juego.Mensaje("m57"));
  ASSERT_TRUE(Bombear([&] { return !preguntas.abiertas.empty(); }));
  EXPECT_TRUE(resultados.empty());
  preguntas.Responder(2);
  EXPECT_EQ(resultados, std::vector<bool>{false});
  EXPECT_FALSE(red.Estoy_Conectado());
  EXPECT_EQ(jugadores.Local().Indice, 0);
  EXPECT_EQ(jugadores.Local().IDEquipo, 0);
  EXPECT_EQ(jugadores.World().players.InTable(0), &jugadores.Local());
}

TEST_F(OnlineGameTest, NoAddressToJoinSaysSoAndTriesNothing) {
  red.FijarDireccion("", 6500);
  EXPECT_FALSE(red.ConectarPartida(false, [](bool) { FAIL(); }));
  ASSERT_EQ(preguntas.abiertas.size(), 1U);
  EXPECT_EQ(preguntas.abiertas.front().texto, juego.Mensaje("m33"));
  EXPECT_FALSE(red.Estoy_Conectado());
}

TEST_F(OnlineGameTest, AJoinedShipTakesItsSlotAndAnnouncesItselfInLowerCase) {
  Unirse();
  const int id = red.IDEquipoPropio();
  EXPECT_GT(id, 1);
  EXPECT_EQ(jugadores.Local().Indice, id);
  EXPECT_EQ(jugadores.Local().IDEquipo, id);
  EXPECT_EQ(jugadores.World().players.InTable(id), &jugadores.Local());
  const auto anuncios = otra.De<online::Announcement>();
  ASSERT_EQ(anuncios.size(), 1U);
  EXPECT_EQ(anuncios[0].slot, id);
  EXPECT_EQ(anuncios[0].player.Nombre, "ana");
}

TEST_F(OnlineGameTest, ANewPlayerHearsTheVersionTheStageAndThePlayersThenGetsOneShipOnly) {
  Hospedar();
  ASSERT_EQ(otra.De<online::Version>().size(), 1U);
  EXPECT_EQ(otra.De<online::Version>()[0].version, 63);
  EXPECT_EQ(otra.De<online::StageSelection>().size(), 1U);
  ASSERT_EQ(otra.De<online::PlayersList>()[0].entries.size(), 1U);
  EXPECT_EQ(otra.De<online::PlayersList>()[0].entries[0].player.Nombre, "Ana");

  const int id = otro.EquipoLocal()->ID;
  otro.EnviarTrama(0, online::BuildMessage(online::Announcement{id, {"bea", "fr", true, "Default"}}), false);
  ASSERT_TRUE(Bombear([&] { return NavesRemotas() == 1; }));
  const ship::TJugador* bea = jugadores.World().players.InTable(id);
  ASSERT_NE(bea, nullptr);
  EXPECT_EQ(bea->Nombre, "bea");
  EXPECT_FALSE(bea->Local);
  // Its arrival is told in the chat, and everyone hears the new list.
  EXPECT_NE(std::find_if(chat.lineas.begin(), chat.lineas.end(),
                         [](const std::string& l) { return l.starts_with("CPU: ") && l.find(" bea ") != l.npos; }),
            chat.lineas.end());
  ASSERT_TRUE(Bombear([&] { return otra.De<online::PlayersList>().size() == 2; }));
  EXPECT_EQ(otra.De<online::PlayersList>()[1].entries.size(), 2U);

  // A second announcement from the same machine makes no second ship.
  otro.EnviarTrama(0, online::BuildMessage(online::Announcement{id, {"otra", "es", true, "Default"}}), false);
  Bombear([] { return false; }, 200);
  EXPECT_EQ(NavesRemotas(), 1);
  // The arrival is noted in the settings on the send step, outside the receive step.
  EXPECT_TRUE(configuracion.Valores().PuedoCrear);
  EXPECT_TRUE(configuracion.Valores().UltimaConexion.has_value());
}

TEST_F(OnlineGameTest, APlayerWhoFallsLeavesWithTheLineAndTheSound) {
  Hospedar();
  const int id = otro.EquipoLocal()->ID;
  otro.EnviarTrama(0, online::BuildMessage(online::Announcement{id, {"bea", "fr", true, "Default"}}), false);
  ASSERT_TRUE(Bombear([&] { return NavesRemotas() == 1; }));
  sonido.llamadas.clear();
  red.OnEquipoCae(*red.Motor().EquipoDesdeID(id));
  EXPECT_EQ(NavesRemotas(), 0);
  EXPECT_EQ(chat.lineas.back(), "CPU: " + juego.Mensaje("m42a") + " bea " + juego.Mensaje("m42h"));
  EXPECT_NE(std::find(sonido.llamadas.begin(), sonido.llamadas.end(), "ReproducirSonido(JugadorSale)"),
            sonido.llamadas.end());
  // Everyone else hears who went and why.
  ASSERT_TRUE(Bombear([&] { return !otra.De<online::PlayerLeave>().empty(); }));
  EXPECT_EQ(otra.De<online::PlayerLeave>()[0], (online::PlayerLeave{id, '2'}));
}

// Enemy states hold zeros (no hits, no online values, a coordinate on a multiple of 250): laid out by the
// enemies as plain numbers, they must still reach the other machine whole, and so must the messages after
// them in the same batch, whether they go discardable or reliable.
TEST_F(OnlineGameTest, EnemyStatesFullOfZerosReachTheOtherMachineWithTheMessagesAfterThem) {
  Hospedar();
  struct Caso {
    const char* nombre;
    bool primero;
    bool ultimo;
  };
  const Caso casos[] = {{"fired, discardable to everyone", true, true}, {"urgent, reliable", false, false}};
  const auto estado = [](int id, int p2) {
    // X 0 and Y -250 travel as 500 and 250: low bytes 0, high bytes 2 and 1.
    return std::vector<std::uint8_t>{7, 1, 0, 0, 2, 1, 0, 0, static_cast<std::uint8_t>(id), 0, 0,
                                     static_cast<std::uint8_t>(p2)};
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    otra.recibidos.clear();
    red.AdjuntarTrama(estado(1, 9), caso.primero, caso.ultimo);
    red.AdjuntarTrama(estado(2, 10), caso.primero, caso.ultimo);
    ASSERT_TRUE(Bombear([&] { return otra.De<online::EnemyState>().size() >= 2; }, 1000));
    const std::vector<online::EnemyState> estados = otra.De<online::EnemyState>();
    ASSERT_EQ(estados.size(), 2U);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(estados[i].IDEnemigo, i + 1);
      EXPECT_DOUBLE_EQ(estados[i].X, 0);
      EXPECT_DOUBLE_EQ(estados[i].Y, -250);
      EXPECT_EQ(estados[i].Toques, 0);
      EXPECT_EQ(estados[i].ParametroOnline1, 0);
      EXPECT_EQ(estados[i].ParametroOnline2, 9 + i);
    }
  }
}

TEST_F(OnlineGameTest, APlayersListNeverMovesTheLocalShipToAnotherSlot) {
  Unirse();
  const int propio = red.IDEquipoPropio();
  online::PlayersList lista;
  lista.entries.push_back({1, {"Host", "es", true, "Default"}});
  lista.entries.push_back({5, {"ANA", "es", true, "Default"}});  // our name under another slot
  DelHost(lista);
  ASSERT_TRUE(Bombear([&] { return NavesRemotas() == 1; }));
  EXPECT_EQ(jugadores.Local().Indice, propio);
  EXPECT_EQ(jugadores.World().players.InTable(5), nullptr);
  ASSERT_NE(jugadores.World().players.InTable(1), nullptr);
  EXPECT_TRUE(shell::MismoNombre(jugadores.World().players.InTable(1)->Nombre, "Host"));
}

TEST_F(OnlineGameTest, AStageSelectionLoadsOnlyAnInstalledStageWithTheSameDigest) {
  mapas = {Entrada("CAVERNAS", 1)};
  mapas[0].CRC = "abcd1234";
  Unirse();
  struct Caso {
    const char* codigo;
    const char* identificador;
    const char* elegida;
    bool tengoLaFase;
  };
  for (const Caso& caso : {Caso{"abcd", "CAVERNAS", "CAVERNAS", true}, Caso{"ffff", "CAVERNAS", "", false},
                           Caso{"abcd", "NOSUCH", "", false}, Caso{"abcd", "../CAVERNAS", "", false}}) {
    online::StageSelection seleccion;
    seleccion.code = caso.codigo;
    seleccion.level = 1;
    seleccion.inProgress = true;
    seleccion.timeLeft = 60000;
    seleccion.identifier = caso.identificador;
    DelHost(seleccion);
    Bombear([] { return false; }, 300);
    EXPECT_EQ(v.MapaElegido, caso.elegida) << caso.codigo << caso.identificador;
    EXPECT_EQ(jugadores.Local().TengoLaFase, caso.tengoLaFase) << caso.codigo << caso.identificador;
    preguntas.abiertas.clear();
  }
  // Each stage missing here was told to everyone once.
  ASSERT_TRUE(Bombear([&] { return otra.De<online::StageMissing>().size() == 2; }));
  EXPECT_TRUE(otra.De<online::StageMissing>()[0].differentCopy);
  EXPECT_EQ(otra.De<online::StageMissing>()[1].identifier, "NOSUCH");
}

// A client speaks only about the slot its ship holds, so the host refuses nothing of it. While it joins,
// the host's stage selection (a stage missing here) comes before the answer that gives it its slot: the
// note that the stage is missing waits for that slot. Once in, the ship it makes for a later player
// (reset with that player's slot) says nothing about that slot.
TEST_F(OnlineGameTest, AClientSendsNothingAboutASlotItDoesNotHoldWhileItOrAnotherPlayerJoins) {
  otra.alEntrar = [this](online::TBRMEquipo& e) {
    online::StageSelection seleccion;
    seleccion.code = "abcd";
    seleccion.level = 1;
    seleccion.timeLeft = 60000;
    seleccion.identifier = "NOSUCH";
    otro.EnviarTrama(e.ID, online::BuildMessage(seleccion), false);
  };
  Unirse();
  const int id = red.IDEquipoPropio();
  ASSERT_TRUE(Bombear([&] { return !otra.De<online::StageMissing>().empty(); }));
  EXPECT_EQ(otra.De<online::StageMissing>().front(), (online::StageMissing{id, false, "NOSUCH"}));

  online::PlayersList lista;
  lista.entries.push_back({1, {"Host", "es", true, "Default"}});
  lista.entries.push_back({id, {"Ana", "es", true, "Default"}});
  lista.entries.push_back({id + 1, {"Tercero", "fr", true, "Default"}});
  DelHost(lista);
  ASSERT_TRUE(Bombear([&] { return NavesRemotas() == 2; }));
  Bombear([] { return false; }, 300);  // every batch slot has gone out since
  EXPECT_EQ(RechazosDelHost(id), std::vector<std::string>{});
  EXPECT_EQ(otra.De<online::StageMissing>().size(), 1U) << "told once, with its slot";
}

// A second game on this computer, with its own ships and online side, to host the game this one joins.
struct Anfitrion : PiezasJuego {
  Anfitrion() {
    config.NombreJugador = config.NombreServidor = "Host";
    config.Puerto = 0;  // any free port
    jugadores.Local().Nombre = "Host";
    red.Enlazar(OnlineGameParts{juego, jugadores, enemigos, configuracion});
  }
  ~Anfitrion() { red.Desenlazar(); }

  platform::SystemClock real;
  vantrix::testing::TempDir carpeta;
  shell::Configuracion configuracion{carpeta.path(), false};
  OnlineGame red{real, reloj, EnLoopback(), 30};
  enemies::EnemyEngine enemigos{jugadores.World(), red, [](int) { return 0; }};
};

// In a fixed-step run the game's time goes many times faster than real time: here 100 ms a tick, with
// ticks back to back. A moving ship's copy on the other machine must still reach each place its messages
// report by the time the next one comes, also when other messages about the ship come in the same batch
// as its position or in the batches between its positions.
TEST_F(OnlineGameTest, AMovingShipsCopyFollowsItsReportedPlacesWhileGameTimeRunsAheadOfRealTime) {
  constexpr int kPaso = 100;  // ms of game time a tick
  Anfitrion host;
  bool creada = false;
  ASSERT_TRUE(host.red.ConectarPartida(true, [&](bool ok) { creada = ok; }));
  ASSERT_TRUE(creada);
  red.FijarDireccion("127.0.0.1", host.red.Motor().MiPuerto());
  std::optional<bool> unida;
  ASSERT_TRUE(red.ConectarPartida(false, [&](bool ok) { unida = ok; }));
  const int slot = host.red.IDEquipoPropio();
  const auto copia = [&] { return jugadores.World().players.InTable(slot); };
  for (int i = 0; i < 5000 && !(unida.has_value() && copia() != nullptr); ++i) {
    red.RecibirTramasPendientes();
    red.EnviarTramasPendientes(15);
    host.red.RecibirTramasPendientes();
    host.red.EnviarTramasPendientes(15);
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_TRUE(unida.has_value() && *unida);
  ASSERT_NE(copia(), nullptr);

  ship::TJugador& nave = host.jugadores.Local();
  nave.x = 100;
  nave.y = 200;
  // Enemy 77 at (20, 20), told under the host's slot; discardable to the current slot, like a position.
  const std::vector<std::uint8_t> estadoEnemigo{7, static_cast<std::uint8_t>(slot), 20, 20, 2, 2, 1, 0, 77, 0, 0, 0};
  struct Caso {
    const char* nombre;
    int intervalo;       // the timer's interval: 30 gives one send slot (a batch every tick), 15 two
    bool estadoDelante;  // an enemy state in the position's batch, ahead of it
    bool armas;          // a weapons message every tick: reliable, in the batches between the positions
  };
  const Caso casos[] = {{"a batch every tick", 30, false, false},
                        {"an enemy state ahead of each position", 30, true, false},
                        {"two send slots, weapons between the positions", 15, false, true}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    double peor = 0;
    int llegadas = 0;
    double xAnterior = 0;
    double yAnterior = 0;
    for (int tick = 0; tick < 40; ++tick) {
      // The host's tick: its ship moves and reports where it is.
      host.reloj.advanceMs(kPaso);
      host.red.RecibirTramasPendientes();
      nave.x += 15;
      nave.y += tick % 10 < 5 ? 4 : -4;
      if (caso.estadoDelante) host.red.AdjuntarTrama(estadoEnemigo, false, true);
      host.red.TramaPosicion(nave);
      if (caso.armas) host.red.TramaArmas(nave, false);
      host.red.EnviarTramasPendientes(caso.intervalo);
      const online::SendSlots& slots = host.red.Motor().Slots();
      const int enviado = (slots.Current() + slots.Count() - 1) % slots.Count();
      const bool llega = online::SendSlots::DiscardableTo(red.IDEquipoPropio(), enviado, slots.Count());
      // This machine's tick: what arrived (waiting for a position due, as loopback takes a moment), then
      // the copy's move. By the time a position comes the copy stands where the previous one said; the
      // first two of a case settle it.
      reloj.advanceMs(kPaso);
      if (llega && ++llegadas > 2) {
        peor = std::max(peor, std::hypot(copia()->x - xAnterior, copia()->y - yAnterior));
      }
      const long x = std::lrint(nave.x);
      for (int i = 0; i < 2000; ++i) {
        red.RecibirTramasPendientes();
        if (!llega || copia()->XUltimaTrama == x) break;
        std::this_thread::sleep_for(1ms);
      }
      ASSERT_TRUE(!llega || copia()->XUltimaTrama == x) << "tick " << tick;
      if (llega) {
        xAnterior = nave.x;
        yAnterior = nave.y;
      }
      red.EnviarTramasPendientes(caso.intervalo);
      copia()->move(kPaso);
    }
    EXPECT_GE(llegadas, 20);
    EXPECT_LT(peor, 2.0);
  }
}

}  // namespace
}  // namespace vantrix::program::testing
