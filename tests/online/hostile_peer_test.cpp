/*
 * Runs a real host and an honest peer through the Network fixture, then drives a RawPeer that
 * writes arbitrary bytes or frames at the host's port. Each test stages one misbehaviour. Most end
 * with HonestStillHeard, which sends a fresh message from the honest peer and pumps rounds until
 * the host's handler logs it. IDs follow join order: the host is 1, the honest peer 2, and the raw
 * peer 3 once it says hello.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "../shell/log_capture.h"
#include "online/control_frames.h"

#include "bytes.h"
#include "online_fixture.h"

// A peer on the network may be broken or hostile. Whatever it sends, the host and the honest peer go
// on: the honest peer stays in the game and its messages keep arriving.
namespace vantrix::online::testing {
namespace {

// Each test starts with a host and one joined honest peer, and stops early if that peer's
// connection is not active.
class HostilePeer : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = &net_.Host("Host");
    honest_ = &net_.Join("Honest");
    ASSERT_TRUE(honest_->engine->EquipoLocal()->ConexionActiva());
  }

  TBRMOnlineEngine& Host() { return *host_->engine; }

  // A raw peer that completed its hello as `name`, with the ID the host gave it.
  int JoinRaw(RawPeer& raw, const std::string& name) {
    // Says hello asking for ID 0, then scans received frames until a hello reply names the
    // assigned ID. It returns 0 if none arrives while pumping.
    raw.SendFrame(Hello(0, name));
    int id = 0;
    net_.PumpUntil([&] {
      for (const auto& frame : raw.Received()) {
        if (const auto hello = ParseHello(frame)) id = hello->id;
      }
      return id != 0;
    });
    return id;
  }

  // The honest peer's message reaches the host within a bounded number of rounds.
  bool HonestStillHeard() {
    // Numbering each text keeps an earlier delivery from satisfying the search. The host logs each
    // message as sender ID, a colon, then the frame.
    const std::string text = "\x05honest" + std::to_string(++sent_);
    honest_->engine->EnviarTrama(0, text, false);
    return net_.PumpUntil([&] {
      const auto& m = host_->handler.messages;
      return std::find(m.begin(), m.end(), "2:" + text) != m.end();
    }, 500);
  }

  Network net_;
  Machine* host_ = nullptr;
  Machine* honest_ = nullptr;
  int sent_ = 0;
};

TEST_F(HostilePeer, APrefixWithoutItsFrameStallsNobodyAndIsDroppedWithoutHello) {
  RawPeer raw(net_.HostPort());
  raw.SendBytes(Bytes({100, 0xFA, 241}));  // announces 100 bytes, sends one
  // The half-sent connection already counts as a third entry in the team list.
  net_.PumpUntil([&] { return Host().ListaEquipos().size() == 3; });
  EXPECT_TRUE(HonestStillHeard());
  // Ten seconds without a hello closes the connection and takes it off the list.
  net_.Advance(10000);
  EXPECT_TRUE(raw.Closed());
  EXPECT_EQ(Host().ListaEquipos().size(), 2u);
  EXPECT_TRUE(HonestStillHeard());
}

TEST_F(HostilePeer, OneByteASecondNeverCompletesAFrame) {
  RawPeer raw(net_.HostPort());
  // The pair announces 200 bytes but only nine are ever sent, one per simulated second, so the
  // frame can never finish.
  const std::string frame = EncodePair(200) + Hello(0, "Slow");
  for (std::size_t i = 0; i < 9 && !raw.Closed(); ++i) {
    raw.SendBytes(frame.substr(i, 1));
    net_.Advance(1000);
    EXPECT_TRUE(honest_->engine->EquipoLocal()->ConexionActiva());
  }
  // About ten seconds after connecting, the host has closed it, while the honest peer stayed
  // active throughout.
  net_.Advance(1000);
  EXPECT_TRUE(raw.Closed());
  EXPECT_TRUE(HonestStillHeard());
}

TEST_F(HostilePeer, ASilentPeerIsDeactivatedAtFifteenSecondsAndFallsAtThirty) {
  RawPeer raw(net_.HostPort());
  ASSERT_EQ(JoinRaw(raw, "Mute"), 3);  // from here on it says nothing, not even to pings
  // At 14 s of silence the peer is still active. At 15.5 s it is deactivated and its socket
  // closed, but it only falls ("cae 3") once 30.5 s have passed.
  net_.Advance(14000);
  EXPECT_TRUE(Host().EquipoDesdeID(3)->ConexionActiva());
  net_.Advance(1500);
  EXPECT_FALSE(Host().EquipoDesdeID(3)->ConexionActiva());
  EXPECT_TRUE(raw.Closed());
  EXPECT_EQ(host_->handler.Count("cae 3"), 0);
  net_.Advance(15000);
  EXPECT_EQ(host_->handler.Count("cae 3"), 1);
  EXPECT_EQ(Host().EquipoDesdeID(3), nullptr);
  EXPECT_TRUE(honest_->engine->EquipoLocal()->ConexionActiva());
  EXPECT_TRUE(HonestStillHeard());
}

TEST_F(HostilePeer, AnImpossibleLengthDropsThePeer) {
  RawPeer raw(net_.HostPort());
  ASSERT_EQ(JoinRaw(raw, "Big"), 3);
  // 0xF9 0xF9 announces 62499, one above the largest length written, so the stream breaks instead
  // of waiting.
  raw.SendBytes(Bytes({0xF9, 0xF9}) + std::string(1000, 'x'));
  ASSERT_TRUE(net_.PumpUntil([&] { return !Host().EquipoDesdeID(3)->ConexionActiva(); }));
  EXPECT_TRUE(HonestStillHeard());
}

TEST_F(HostilePeer, ShortAndEmptyFramesOfEveryKindAreIgnored) {
  RawPeer raw(net_.HostPort());
  ASSERT_EQ(JoinRaw(raw, "Short"), 3);
  // Every control kind cut short, a kind byte of 0 with and without fields, and bytes 250 250;
  // none may remove the peer or anyone else.
  for (const std::string& frame :
       {Bytes({241}), Bytes({241, 3}), Bytes({242}), Bytes({243}), Bytes({244}), Bytes({244, 3}), Bytes({244, 3, 'x'}),
        Bytes({245}), Bytes({246}), Bytes({246, 3, '1'}), Bytes({247}), Bytes({248}), Bytes({249}), Bytes({0}),
        Bytes({0, 242, 2}), Bytes({250, 250})}) {
    raw.SendFrame(frame);
  }
  raw.SendBytes(Bytes({0xFA, 0xFA, 0xFA, 0xFA}));  // frames of length 0
  EXPECT_TRUE(HonestStillHeard());
  EXPECT_TRUE(Host().EquipoDesdeID(3)->ConexionActiva());
  EXPECT_EQ(Host().ListaEquipos().size(), 3u);
}

TEST_F(HostilePeer, FramesOnlyAServerSendsAreIgnoredFromAClient) {
  RawPeer raw(net_.HostPort());
  ASSERT_EQ(JoinRaw(raw, "Wrong"), 3);
  raw.SendFrame(BuildPeerList({{3, "Wrong"}}));  // would remove everyone else
  raw.SendFrame(BuildUdpPermission(false));
  raw.SendFrame(BuildReserve({3, 6500, "6.6.6.6"}));  // read as a port frame: no 'S', no reserve
  // None of these frames changes the host: the team list, UDP permission and reconnection ID stay
  // as they were.
  EXPECT_TRUE(HonestStillHeard());
  EXPECT_EQ(Host().ListaEquipos().size(), 3u);
  EXPECT_TRUE(Host().PermitirUDP());
  EXPECT_EQ(Host().IDReconexion(), 0);
}

TEST_F(HostilePeer, APeerCanAnnounceOnlyItsOwnLeaving) {
  RawPeer raw(net_.HostPort());
  ASSERT_EQ(JoinRaw(raw, "Kicker"), 3);
  raw.SendFrame(BuildLeave(2));  // the honest peer
  raw.SendFrame(BuildLeave(1));  // the host itself
  raw.SendFrame(BuildLeave(7));  // nobody
  EXPECT_TRUE(HonestStillHeard());
  // Neither the host nor the honest peer logs a leave for 1 or 2, and the host keeps ID 1.
  EXPECT_EQ(host_->handler.Count("sale 2") + host_->handler.Count("sale 1"), 0);
  EXPECT_EQ(honest_->handler.Count("sale 1"), 0);
  EXPECT_EQ(Host().EquipoLocal()->ID, 1);
  // Its own leave is accepted and relayed, so both the host and the honest peer log "sale 3" once.
  raw.SendFrame(BuildLeave(3));
  ASSERT_TRUE(net_.PumpUntil([&] { return honest_->handler.Count("sale 3") == 1; }));
  EXPECT_EQ(host_->handler.Count("sale 3"), 1);
}

TEST_F(HostilePeer, ATakeOverOfTheServerOrAnActivePeerElsewhereIsRefused) {
  RawPeer raw(net_.HostPort());
  raw.SendFrame(Hello(1, "Host"));  // the server's own ID and name
  RawPeer other(net_.HostPort());
  // A fourth entry shows both raw connections were taken as new, pending peers, while the host
  // kept its own ID and local role.
  ASSERT_TRUE(net_.PumpUntil([&] { return Host().ListaEquipos().size() == 4; }));
  EXPECT_EQ(Host().EquipoLocal()->ID, 1);
  EXPECT_TRUE(Host().EquipoLocal()->SoyLocal());
  EXPECT_TRUE(HonestStillHeard());
}

// A flood of frames the host ignores leaves a few lines: the first of each reason as it always read,
// then counts at most once a second, and what was not told yet when the peer goes; every frame counted.
TEST_F(HostilePeer, AFloodOfIgnoredFramesLeavesAFewLinesThatCountThemAll) {
  vantrix::testing::LogCapture log;
  RawPeer raw(net_.HostPort());
  ASSERT_EQ(JoinRaw(raw, "Noisy"), 3);
  constexpr int kEach = 150;
  for (int i = 0; i < kEach; ++i) {
    raw.SendFrame(BuildPeerList({{3, "Noisy"}}));
    raw.SendFrame(BuildUdpPermission(false));
    // Leaves alternate between team 2 and the host. Both share one reason, so only the first,
    // about team 2, is written in full.
    raw.SendFrame(BuildLeave(i % 2 == 0 ? 2 : 1));
  }
  net_.Advance(5000, 15);  // ten frames a round: all are read within the first second
  EXPECT_TRUE(HonestStillHeard());
  // The peer's own leave makes the host write the counts it had not told yet.
  raw.SendFrame(BuildLeave(3));
  ASSERT_TRUE(net_.PumpUntil([&] { return Host().EquipoDesdeID(3) == nullptr; }));

  const std::string firstLines[] = {"[ONLINE] ignored frame 245 from a client: only a server sends it",
                                    "[ONLINE] ignored frame 248 from a client: only a server sends it",
                                    "[ONLINE] ignored leave of team 2 sent by team 3"};
  const std::string countPrefix = "[ONLINE] ";
  const std::string countMark = " mensajes más descartados del equipo 3: ";
  std::vector<std::string> told;
  int counted = 0;
  for (const std::string& line : log.lines()) {
    if (std::find(std::begin(firstLines), std::end(firstLines), line) != std::end(firstLines)) {
      told.push_back(line);
    } else if (const std::size_t mark = line.find(countMark); mark != std::string::npos) {
      told.push_back(line);
      counted += std::stoi(line.substr(countPrefix.size(), mark - countPrefix.size()));
    } else {
      EXPECT_EQ(line.find("ignored"), std::string::npos) << line;
    }
  }
  for (const std::string& first : firstLines) EXPECT_EQ(std::count(told.begin(), told.end(), first), 1) << first;
  EXPECT_LE(told.size(), 3u * 3u) << "a first line and at most two counts for each reason";
  // Each reason's first frame gets a full line and every other frame appears in a count, so the
  // counts add up to 450 minus 3.
  EXPECT_EQ(counted + 3, 3 * kEach);
}

TEST_F(HostilePeer, RepeatedHellosFromAnActivePeerChangeNothing) {
  RawPeer raw(net_.HostPort());
  ASSERT_EQ(JoinRaw(raw, "Flood"), 3);
  // Each hello carries a new name, yet the peer keeps its first name and is announced only once.
  for (int i = 0; i < 100; ++i) raw.SendFrame(Hello(0, "Flood" + std::to_string(i)));
  EXPECT_TRUE(HonestStillHeard());
  net_.PumpUntil([] { return false; }, 30);
  EXPECT_EQ(host_->handler.Count("entra 3"), 1);
  EXPECT_EQ(Host().EquipoDesdeID(3)->Nombre, "Flood");
}

TEST_F(HostilePeer, ABusyPeerGetsTenFramesATickAndNeverStarvesTheOthers) {
  RawPeer raw(net_.HostPort());
  ASSERT_EQ(JoinRaw(raw, "Busy"), 3);
  std::string burst;
  // 200 raw frames of two bytes each: a length pair of 2, kind 5 and one letter.
  for (int i = 0; i < 200; ++i) burst += EncodePair(2) + "\x05" "b";
  raw.SendBytes(burst);
  honest_->engine->EnviarTrama(0, "\x05" "h", false);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // both reach the host's sockets
  const auto countFrom = [&](const std::string& from) {
    return std::count_if(host_->handler.messages.begin(), host_->handler.messages.end(),
                         [&](const std::string& m) { return m.rfind(from, 0) == 0; });
  };
  // One receive pass after clearing the log takes exactly kFramesPerPeer frames from the busy peer
  // and still delivers the honest peer's one.
  host_->handler.messages.clear();
  Host().RecibirTramasPendientes();
  EXPECT_EQ(countFrom("3:"), TBRMOnlineEngine::kFramesPerPeer);
  EXPECT_EQ(countFrom("2:"), 1);
  // Later rounds drain the rest, and the busy peer stays connected.
  ASSERT_TRUE(net_.PumpUntil([&] { return countFrom("3:") == 200; }, 100, 0));
  EXPECT_TRUE(Host().EquipoDesdeID(3)->ConexionActiva());
}

TEST_F(HostilePeer, ConnectionsWithoutHelloAreLimitedPerAddress) {
  RawPeer first(net_.HostPort());
  RawPeer second(net_.HostPort());
  RawPeer third(net_.HostPort());
  // Two pending connections from one address are kept and the third is closed, so the list holds
  // the host, the honest peer and two pending connections.
  ASSERT_TRUE(net_.PumpUntil([&] { return third.Closed(); }, 500));
  EXPECT_FALSE(first.Closed());
  EXPECT_FALSE(second.Closed());
  EXPECT_EQ(Host().ListaEquipos().size(), 4u);
  EXPECT_TRUE(HonestStillHeard());
}

TEST_F(HostilePeer, AConnectionThatHasNotSaidHelloHearsNothingOfTheGame) {
  RawPeer raw(net_.HostPort());
  ASSERT_TRUE(net_.PumpUntil([&] { return Host().ListaEquipos().size() == 3; }));
  // While it waits: batches, a new player (peer list) who offers to be the reserve (reserve news).
  for (int tick = 0; tick < 20; ++tick) {
    // A batch is queued every round while the raw connection waits without a hello.
    Host().AdjuntarTrama(true, "\x05secret;", false);
    net_.Round(15);
  }
  // The late joiner produces peer-list and reserve news, none of which may reach the raw
  // connection.
  net_.Join("Late", true, FreePort());
  ASSERT_TRUE(HonestStillHeard());
  EXPECT_TRUE(raw.Received().empty());

  // Once it says hello it is a player, and the game reaches it.
  raw.SendFrame(Hello(0, "Quiet"));
  bool batch = false;
  ASSERT_TRUE(net_.PumpUntil([&] {
    Host().AdjuntarTrama(true, "\x05secret;", false);
    // Batches are queued again each round until one reaches the connection after its hello.
    for (const auto& frame : raw.Received()) batch = batch || KindOf(frame) == static_cast<int>(FrameKind::Batch);
    return batch;
  }));
}

TEST_F(HostilePeer, APeerThatNeverReadsIsDeactivatedNotWaitedFor) {
  RawPeer raw(net_.HostPort());
  ASSERT_EQ(JoinRaw(raw, "Deaf"), 3);  // from here on it reads nothing
  // 60001-byte frames, under the largest length, are sent each round until the peer is deactivated
  // or 400 rounds pass.
  const std::string big = "\x05" + std::string(60000, 'z');
  for (int tick = 0; tick < 400 && Host().EquipoDesdeID(3)->ConexionActiva(); ++tick) {
    Host().EnviarTrama(3, big, false);
    net_.Round(15);
  }
  EXPECT_FALSE(Host().EquipoDesdeID(3)->ConexionActiva());
  EXPECT_TRUE(HonestStillHeard());
}

TEST_F(HostilePeer, LeavingFromInsideAMessageHandlerWaitsForTheStepToEnd) {
  RawPeer raw(net_.HostPort());
  ASSERT_EQ(JoinRaw(raw, "Last"), 3);
  // Every message delivered to the host closes the game from inside the handler. The close must
  // still be logged only once, however many messages arrive in that step.
  host_->handler.onMessage = [this] { Host().CerrarPartida(); };
  raw.SendFrame("\x05" "one");
  raw.SendFrame("\x05" "two");
  honest_->engine->EnviarTrama(0, "\x05" "three", false);
  ASSERT_TRUE(net_.PumpUntil([&] { return !Host().Conectado(); }));
  EXPECT_EQ(host_->handler.Count("cierre"), 1);
  ASSERT_TRUE(net_.PumpUntil([&] { return honest_->handler.Count("sale 1") == 1; }));
}

TEST_F(HostilePeer, DatagramsFromStrangersAreNeitherAnsweredNorTaken) {
  // Waits until the honest peer uses UDP, so there is a working datagram path to compare against.
  ASSERT_TRUE(net_.PumpUntil([&] { return honest_->engine->EquipoLocal()->UsarUDP(); }));
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in host{};
  host.sin_family = AF_INET;
  host.sin_port = htons(static_cast<std::uint16_t>(net_.HostPort()));
  host.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Sends hellos for the host's ID, an unknown ID and ID 0, one turning the honest peer's UDP off,
  // a message with sequence 9, and empty, one-byte and oversized packets.
  for (const std::string& packet :
       {EncodeDatagram(1, BuildUdpHello({1, true})), EncodeDatagram(1, BuildUdpHello({7, true})),
        EncodeDatagram(1, BuildUdpHello({0, true})), EncodeDatagram(1, BuildUdpHello({2, false})),
        EncodeDatagram(9, "\x05" "forged"), std::string(), Bytes({7}), std::string(3000, '\xF9')}) {
    sendto(fd, packet.data(), packet.size(), 0, reinterpret_cast<sockaddr*>(&host), sizeof host);
  }
  net_.PumpUntil([] { return false; }, 20);
  char answer[100];
  // No reply reached the stranger's socket, and the sequence-9 message was not delivered as the
  // honest peer's.
  EXPECT_LT(recv(fd, answer, sizeof answer, MSG_DONTWAIT), 0);
  close(fd);
  const auto& m = host_->handler.messages;
  EXPECT_EQ(std::find(m.begin(), m.end(), "2:\x05" "forged"), m.end());
  // The real UDP path still works: a host datagram to the honest peer is accepted.
  const int before = honest_->engine->TramasUDPAcetadas();
  Host().EnviarTrama(2, "\x02" "pos", true);
  EXPECT_TRUE(net_.PumpUntil([&] { return honest_->engine->TramasUDPAcetadas() > before; }, 500));
  EXPECT_TRUE(HonestStillHeard());
}

}  // namespace
}  // namespace vantrix::online::testing
