/*
 * Runs TBRMOnlineEngine instances against one another over loopback through the Network fixture:
 * Host creates the first machine, Join adds clients, PumpUntil drives the engines until a
 * condition holds, and Round and Advance step them along. Every Lifecycle test runs once in each
 * of the four thread modes in kModes. Each machine's handler records events as text such as "entra
 * 2" or "sale 2", and records game messages as the sender's ID, a colon and the payload. The tests
 * count and compare those records. The remaining tests drive a lone engine or check the
 * send-thread count per mode.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <chrono>
#include <thread>

#include "../shell/log_capture.h"
#include "online/control_frames.h"
#include "online_fixture.h"

namespace vantrix::online::testing {
namespace {

// Reduces an engine's peer list to ID and name pairs sorted by ID, so two engines' views compare
// equal whatever order ListaEquipos returns.
std::vector<PeerEntry> Peers(const TBRMOnlineEngine& engine) {
  std::vector<PeerEntry> peers;
  for (const auto& peer : engine.ListaEquipos()) peers.push_back({peer->ID, peer->Nombre});
  std::sort(peers.begin(), peers.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
  return peers;
}

// True when every machine's engine lists exactly count peers; the count includes the engine's own
// entry, since a host and seven clients wait for 8.
bool AllSee(const Network& net, std::size_t count) {
  return std::all_of(net.machines.begin(), net.machines.end(), [count](const auto& m) {
    return m->engine->ListaEquipos().size() == count;
  });
}

// The thread modes every lifecycle test runs in: synchronous, sending threads, receiving threads, and
// both with one shared send thread.
struct Mode {
  const char* name;
  OnlineSettings settings;
};
// Lets gtest print a mode by its name in failure output.
void PrintTo(const Mode& mode, std::ostream* out) { *out << mode.name; }
// Builds settings in which only the three thread flags differ from the defaults.
OnlineSettings Threads(bool envAsincrono, bool envThreadUnico, bool recAsincrono) {
  OnlineSettings settings;
  settings.envAsincrono = envAsincrono;
  settings.envThreadUnico = envThreadUnico;
  settings.recAsincrono = recAsincrono;
  return settings;
}
const Mode kModes[] = {
    {"Sync", Threads(false, false, false)},
    {"AsyncSend", Threads(true, false, false)},
    {"AsyncReceive", Threads(false, false, true)},
    {"AsyncBothSingleThread", Threads(true, true, true)},
};

class Lifecycle : public ::testing::TestWithParam<Mode> {
 protected:
  // Each test instance builds its Network from its own mode's settings.
  Network net{GetParam().settings};
};

TEST_P(Lifecycle, HostAndSevenPeersJoinAndTheNinthIsRefused) {
  vantrix::testing::LogCapture log;
  // The host takes ID 1 and clients get 2 to 8 in join order; each client sees the host as its
  // server by both ID and name.
  Machine& host = net.Host("Host");
  for (int i = 2; i <= 8; ++i) {
    Machine& client = net.Join("P" + std::to_string(i));
    ASSERT_TRUE(client.engine->EquipoLocal()->ConexionActiva()) << i;
    EXPECT_EQ(client.engine->EquipoLocal()->ID, i);
    EXPECT_EQ(client.engine->EquipoServidor()->ID, 1);
    EXPECT_EQ(client.engine->EquipoServidor()->Nombre, "Host");
  }
  // Every engine, the host included, must reach eight entries and hold the same ID and name pairs
  // as the host.
  ASSERT_TRUE(net.PumpUntil([&] { return AllSee(net, 8); }));
  for (const auto& machine : net.machines) EXPECT_EQ(Peers(*machine->engine), Peers(*host.engine));
  // The host reports the eighth peer's arrival exactly once.
  EXPECT_EQ(host.handler.Count("entra 8"), 1);

  // The ninth client is refused: it hears one disconnection and ends up not connected, the host
  // logs the exceeded limit of 8, and the host's list stays at eight.
  Machine& ninth = net.Joining("Late");
  ASSERT_TRUE(net.PumpUntil([&] { return ninth.handler.Count("desconexion") == 1; }));
  EXPECT_FALSE(ninth.engine->Conectado());
  const auto lines = log.lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "[ONLINE] ERROR The maximum number of connections has been exceeded: 8"),
            lines.end());
  EXPECT_EQ(host.engine->ListaEquipos().size(), 8u);
}

TEST_P(Lifecycle, ReliableAndDiscardableBatchesArriveAtThePacedRate) {
  Machine& host = net.Host();
  Machine& a = net.Join("A");
  Machine& b = net.Join("B");
  ASSERT_TRUE(net.PumpUntil([&] { return AllSee(net, 3); }));
  // Clearing the records after the join keeps only what the ticks below produce.
  a.handler.messages.clear();
  b.handler.messages.clear();
  b.handler.ages.clear();
  constexpr int kTicks = 40;
  // On each 15 ms tick the host attaches one numbered reliable line and one discardable "\x02P;",
  // and client A attaches a numbered reliable line of its own.
  for (int tick = 0; tick < kTicks; ++tick) {
    host.engine->AdjuntarTrama(true, "\x05R" + std::to_string(tick) + ";", false);
    host.engine->AdjuntarTrama(true, "\x02P;", true);
    a.engine->AdjuntarTrama(true, "\x05" "A" + std::to_string(tick) + ";", false);
    net.Round(15);
  }
  std::string expected;
  for (int tick = 0; tick < kTicks; ++tick) expected += "\x05R" + std::to_string(tick) + ";";
  std::string reliable;
  int batches = 0;
  // Rebuilds B's view of the host's reliable stream: messages with no 'R' are skipped, and
  // substr(2) strips the host's "1:" sender prefix before concatenating; the result must equal
  // expected exactly, so no line was lost, doubled or reordered.
  const auto collect = [&] {
    reliable.clear();
    batches = 0;
    for (const auto& m : b.handler.messages) {
      if (m.find('R') == std::string::npos) continue;
      ++batches;
      reliable += m.substr(2);
    }
    return reliable == expected;
  };
  // Every reliable message arrives, in order, in one batch per two ticks (30 ms at a 15 ms timer); the
  // messages of the last tick may wait for one more batch.
  ASSERT_TRUE(net.PumpUntil(collect)) << reliable;
  // With kTicks at 40 this bounds the batch count to 20 or 21.
  EXPECT_GE(batches, kTicks / 2);
  EXPECT_LE(batches, kTicks / 2 + 1);
  // Client A's lines must reach the host in at least 20 messages, counted by sender ID 2's "2:"
  // prefix.
  ASSERT_TRUE(net.PumpUntil([&] {
    return std::count_if(host.handler.messages.begin(), host.handler.messages.end(),
                         [](const std::string& m) { return m.rfind("2:", 0) == 0; }) >= kTicks / 2;
  }));
  // Every age B recorded is 30 or -1.
  for (const int age : b.handler.ages) EXPECT_TRUE(age == 30 || age == -1) << age;
  const auto discardable = std::count_if(b.handler.messages.begin(), b.handler.messages.end(),
                                         [](const std::string& m) { return m.find("\x02P;") != std::string::npos; });
  // At least 18 of B's messages carry a discardable line, a margin of two below one per batch.
  EXPECT_GE(discardable, kTicks / 2 - 2);
}

TEST_P(Lifecycle, PingsAreAnsweredAndUdpIsNegotiated) {
  Machine& host = net.Host();
  Machine& client = net.Join("A");
  // Both sides must be using UDP before the pings are checked.
  ASSERT_TRUE(net.PumpUntil([&] {
    return client.engine->EquipoLocal()->UsarUDP() && host.engine->EquipoDesdeID(2)->UsarUDP();
  }));
  TBRMEquipo& server = *client.engine->EquipoServidor();
  // A ping to the server must go out, which turns EsperandoPing true, and must then be answered,
  // which turns it back to false.
  ASSERT_TRUE(net.PumpUntil([&] { return server.EsperandoPing; }, 2000, 50));
  ASSERT_TRUE(net.PumpUntil([&] { return !server.EsperandoPing; }, 200, 0));

  const int before = client.engine->TramasUDPAcetadas();
  // The host sends to peer 2 with the last argument true; the client's TramasUDPAcetadas count
  // must rise, and the message is recorded as from ID 1.
  host.engine->EnviarTrama(2, "\x02" "udp", true);
  ASSERT_TRUE(net.PumpUntil([&] { return client.engine->TramasUDPAcetadas() > before; }, 500, 1));
  EXPECT_EQ(client.handler.messages.back(), "1:\x02udp");
}

TEST_P(Lifecycle, ALeavingPeerIsGoneEverywhere) {
  Machine& host = net.Host();
  Machine& a = net.Join("A");
  Machine& b = net.Join("B");
  ASSERT_TRUE(net.PumpUntil([&] { return AllSee(net, 3); }));
  // CerrarPartida reports "cierre" on A at once, before any pumping, and leaves A disconnected.
  a.engine->CerrarPartida();
  EXPECT_EQ(a.handler.Count("cierre"), 1);
  EXPECT_FALSE(a.engine->Conectado());
  // Host and B both record A's departure as "sale 2" and neither records "cae 2", so a closed game
  // is told apart from a fall.
  ASSERT_TRUE(net.PumpUntil([&] { return host.handler.Count("sale 2") == 1 && b.handler.Count("sale 2") == 1; }));
  EXPECT_EQ(host.engine->EquipoDesdeID(2), nullptr);
  EXPECT_EQ(b.engine->EquipoDesdeID(2), nullptr);
  EXPECT_EQ(host.handler.Count("cae 2") + b.handler.Count("cae 2"), 0);
}

// The game sends an abusive client away from inside its message handler: the others hear it leave as
// from a leave of its own, nothing it sent after is heard, and the honest peer goes on.
TEST_P(Lifecycle, ADroppedPeerLeavesEverywhereAndIsHeardNoMore) {
  Machine& host = net.Host();
  Machine& honest = net.Join("Honest");
  Machine& abuser = net.Join("Abuser");
  ASSERT_TRUE(net.PumpUntil([&] { return AllSee(net, 3); }));
  // DropPeer returns false for the host's own ID 1, for an ID with no peer, and whenever it is
  // called on a client.
  EXPECT_FALSE(host.engine->DropPeer(1, "the local peer")) << "never the local peer";
  EXPECT_FALSE(host.engine->DropPeer(7, "nobody")) << "an unknown ID";
  EXPECT_FALSE(honest.engine->DropPeer(3, "on a client")) << "only the server drops";
  bool dropped = false;
  // onMessage runs as each message is recorded, so the drop happens from inside the host's message
  // handling, on the abusive frame itself.
  host.handler.onMessage = [&] {
    if (host.handler.messages.back() == "3:\x05" "abuse") dropped = host.engine->DropPeer(3, "abuse");
  };
  // Both frames go to ID 0; "after" follows right behind "abuse", and the host must never record
  // it.
  abuser.engine->EnviarTrama(0, "\x05" "abuse", false);
  abuser.engine->EnviarTrama(0, "\x05" "after", false);
  ASSERT_TRUE(net.PumpUntil([&] { return dropped; }));
  // Gone before it could come back, taking its ID back as a reconnecting client does.
  abuser.engine.reset();
  // The honest client and the host hear the drop as a leave, "sale 3", never as a fall, and both
  // forget ID 3.
  ASSERT_TRUE(net.PumpUntil([&] { return honest.handler.Count("sale 3") == 1; }));
  EXPECT_EQ(host.handler.Count("sale 3"), 1);
  EXPECT_EQ(host.handler.Count("cae 3") + honest.handler.Count("cae 3"), 0);
  EXPECT_EQ(host.engine->EquipoDesdeID(3), nullptr);
  EXPECT_EQ(honest.engine->EquipoDesdeID(3), nullptr);
  const auto& heard = host.handler.messages;
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "3:\x05" "after"), 0);
  // The host still hears the honest client afterwards, and the honest client stays connected.
  honest.engine->EnviarTrama(0, "\x05still here", false);
  ASSERT_TRUE(net.PumpUntil([&] { return std::count(heard.begin(), heard.end(), "2:\x05still here") == 1; }));
  EXPECT_TRUE(honest.engine->EquipoLocal()->ConexionActiva());
}

TEST_P(Lifecycle, APeerWhoseSocketClosesFallsAfterThirtySeconds) {
  Machine& host = net.Host();
  Machine& a = net.Join("A");
  Machine& b = net.Join("B");
  ASSERT_TRUE(net.PumpUntil([&] { return AllSee(net, 3); }));
  a.engine.reset();  // gone without a word
  // The host soon marks peer 2 inactive but raises no fall yet.
  ASSERT_TRUE(net.PumpUntil([&] { return !host.engine->EquipoDesdeID(2)->ConexionActiva(); }, 500, 1));
  EXPECT_EQ(host.handler.Count("cae 2"), 0);
  // Only after Advance(31000) does the host raise "cae 2", once; B then hears the fall, forgets
  // peer 2 and stays connected.
  net.Advance(31000);
  EXPECT_EQ(host.handler.Count("cae 2"), 1);
  ASSERT_TRUE(net.PumpUntil([&] { return b.handler.Count("cae 2") == 1; }));
  EXPECT_EQ(b.engine->EquipoDesdeID(2), nullptr);
  EXPECT_TRUE(b.engine->EquipoLocal()->ConexionActiva());
}

TEST_P(Lifecycle, AReconnectingPeerTakesItsOldIdBackWithoutAFall) {
  Machine& host = net.Host();
  Machine& a = net.Join("A");
  ASSERT_TRUE(net.PumpUntil([&] { return AllSee(net, 2); }));
  // Caida cuts A's connection, and A then reconnects by itself within the pump's limit.
  a.engine->Caida();
  ASSERT_TRUE(net.PumpUntil([&] { return !host.engine->EquipoDesdeID(2)->ConexionActiva(); }, 500, 1));
  ASSERT_TRUE(net.PumpUntil([&] { return a.engine->EquipoLocal()->ConexionActiva(); }, 3000, 20));
  // The reconnected client keeps ID 2, the host's list stays at two, and the host raises neither a
  // fall nor a second arrival: one "entra 2" covers the first join only.
  EXPECT_EQ(a.engine->EquipoLocal()->ID, 2);
  EXPECT_EQ(host.engine->ListaEquipos().size(), 2u);
  EXPECT_TRUE(host.engine->EquipoDesdeID(2)->ConexionActiva());
  EXPECT_EQ(host.handler.Count("cae 2"), 0);
  EXPECT_EQ(host.handler.Count("entra 2"), 1);
  const auto before = host.handler.messages.size();
  // Messages from the reconnected client reach the host under the same ID prefix.
  a.engine->EnviarTrama(0, "\x05" "back", false);
  ASSERT_TRUE(net.PumpUntil([&] { return host.handler.messages.size() > before; }, 500, 1));
  EXPECT_EQ(host.handler.messages.back(), "2:\x05" "back");
  // The client's new UDP socket replaces the old address on the host's channel.
  ASSERT_TRUE(net.PumpUntil([&] { return a.engine->EquipoLocal()->UsarUDP(); }));
  const int udpBefore = a.engine->TramasUDPAcetadas();
  host.engine->EnviarTrama(2, "\x02" "again", true);
  ASSERT_TRUE(net.PumpUntil([&] { return a.engine->TramasUDPAcetadas() > udpBefore; }, 500, 1));
  EXPECT_EQ(a.handler.messages.back(), "1:\x02" "again");
}

TEST_P(Lifecycle, WhenTheHostLeavesTheReserveTakesOverAndTheOthersFollow) {
  Machine& host = net.Host();
  // The reserve joins with the second argument true and its own free port; the other client learns
  // that port, the reserve's ID and its address as its reconnection target.
  const int reservePort = FreePort();
  Machine& reserve = net.Join("R", true, reservePort);
  Machine& other = net.Join("O");
  ASSERT_TRUE(net.PumpUntil([&] { return AllSee(net, 3) && other.engine->IDReconexion() == 2; }));
  EXPECT_EQ(other.engine->PortReconexion(), reservePort);
  EXPECT_EQ(other.engine->IPReconexion(), "127.0.0.1");

  // When the host closes, the reserve becomes server and reports "servidor 2"; the other client
  // reconnects to it, keeps ID 3 and reports "servidor 2" too.
  host.engine->CerrarPartida();
  ASSERT_TRUE(net.PumpUntil([&] { return reserve.engine->SoyServidor(); }));
  EXPECT_EQ(reserve.handler.Count("servidor 2"), 1);
  ASSERT_TRUE(net.PumpUntil([&] { return other.engine->EquipoLocal()->ConexionActiva(); }, 3000, 20));
  EXPECT_EQ(other.engine->EquipoLocal()->ID, 3);
  EXPECT_EQ(other.engine->EquipoServidor()->ID, 2);
  EXPECT_EQ(other.handler.Count("servidor 2"), 1);
  EXPECT_TRUE(reserve.engine->EquipoDesdeID(3)->ConexionActiva());
  // The new host's frames reach the other client under sender prefix 2.
  reserve.engine->EnviarTrama(0, "\x05" "new host", false);
  ASSERT_TRUE(net.PumpUntil([&] { return !other.handler.messages.empty() && other.handler.messages.back() == "2:\x05new host"; }));
}

TEST_P(Lifecycle, WhenTheHostGoesSilentTheClientsSwitchToTheReserve) {
  net.Host();
  const int reservePort = FreePort();
  Machine& reserve = net.Join("R", true, reservePort);
  Machine& other = net.Join("O");
  ASSERT_TRUE(net.PumpUntil([&] { return AllSee(net, 3) && other.engine->IDReconexion() == 2; }));
  // machines.front() is the host, created first; destroying its engine sends the clients no leave.
  net.machines.front()->engine.reset();
  // After Advance(21000, 100) the reserve takes over, and the other client records the host's fall
  // "cae 1" once and reconnects keeping ID 3.
  net.Advance(21000, 100);
  ASSERT_TRUE(net.PumpUntil([&] { return reserve.engine->SoyServidor(); }, 200, 100));
  ASSERT_TRUE(net.PumpUntil([&] { return other.engine->EquipoLocal()->ConexionActiva(); }, 3000, 20));
  EXPECT_EQ(other.engine->EquipoServidor()->ID, 2);
  EXPECT_EQ(other.handler.Count("cae 1"), 1);
  EXPECT_EQ(other.engine->EquipoLocal()->ID, 3);
}

TEST(Joining, ReturnsAtOnceAndARefusedConnectionRaisesTheLoss) {
  Network net;
  RecordingHandler handler;
  TBRMOnlineEngine engine(net.clock, handler, net.settings);
  const int nobody = FreePort();
  // UnirseAPartida returns true at once toward a port with no listener, and the engine counts as
  // connected until the refusal comes back.
  ASSERT_TRUE(engine.UnirseAPartida("127.0.0.1", nobody, 0, "Lonely", false));
  EXPECT_TRUE(engine.Conectado());
  // Without Network pumping, the test calls RecibirTramasPendientes itself about every
  // millisecond, for up to 2000 tries, until the loss is reported; it must be reported once and
  // leave the engine disconnected.
  for (int i = 0; i < 2000 && handler.Count("desconexion") == 0; ++i) {
    engine.RecibirTramasPendientes();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(handler.Count("desconexion"), 1);
  EXPECT_FALSE(engine.Conectado());
}

TEST(Joining, NamesTheWireCannotCarryAreRefused) {
  Network net;
  RecordingHandler handler;
  TBRMOnlineEngine engine(net.clock, handler, net.settings);
  // An empty name, a 16-character name and a name holding '~' are each refused by both joining and
  // creating.
  for (const char* name : {"", "Sixteen chars xx", "a~b"}) {
    EXPECT_FALSE(engine.UnirseAPartida("127.0.0.1", 6500, 0, name, false)) << name;
    EXPECT_FALSE(engine.CrearPartida(0, name)) << name;
  }
  // The refused calls leave the engine disconnected.
  EXPECT_FALSE(engine.Conectado());
  EXPECT_EQ(engine.EquipoDesdeID(0), nullptr);  // an unknown ID is nobody, never the local peer
}

// Names each instantiation after its mode, so the suffix is Sync, AsyncSend, AsyncReceive or
// AsyncBothSingleThread.
INSTANTIATE_TEST_SUITE_P(ThreadModes, Lifecycle, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ThreadCount, OnePerPeerOrOneShared) {
  const struct {
    bool single;
    int threads;
  } cases[] = {{false, 4}, {true, 1}};
  for (const auto& c : cases) {
    Network net(Threads(true, c.single, false));
    net.Host();
    for (const char* name : {"A", "B", "C"}) net.Join(name);
    // machines.front() is the host.
    EXPECT_EQ(net.machines.front()->engine->SendThreadCount(), c.threads) << c.single;
  }
}

}  // namespace
}  // namespace vantrix::online::testing
