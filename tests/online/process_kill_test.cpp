#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <string>
#include <thread>

#include "online_fixture.h"
#include "peer_process.h"

// Machines that are processes of their own, killed mid-game: the kernel closes their sockets, and the
// engines in this process have to notice the loss through those sockets alone. The engines here run on
// the test's clock; while a process is being waited for, rounds move that clock by 1 ms, never faster
// than real time, so the process's own timers see no gap.
namespace vantrix::online::testing {
namespace {

struct Mode {
  const char* name;
  OnlineSettings settings;
};
void PrintTo(const Mode& mode, std::ostream* out) { *out << mode.name; }
OnlineSettings Threads(bool asincrono) {
  OnlineSettings settings;
  settings.envAsincrono = asincrono;
  settings.recAsincrono = asincrono;
  return settings;
}
const Mode kModes[] = {{"Sync", Threads(false)}, {"Threads", Threads(true)}};

bool HeardFrom(const Machine& machine, int id) {
  const std::string prefix = std::to_string(id) + ":";
  return std::any_of(machine.handler.messages.begin(), machine.handler.messages.end(),
                     [&prefix](const std::string& m) { return m.rfind(prefix, 0) == 0; });
}

class ProcessKill : public ::testing::TestWithParam<Mode> {
 protected:
  // Rounds at real-time pace until `done` holds (about ten seconds at most).
  bool PumpRealTime(const std::function<bool()>& done) { return net.PumpUntil(done, 10000, 1); }

  Network net{GetParam().settings};
};

TEST_P(ProcessKill, APeerProcessKilledMidGameIsDeactivatedAtOnceAndFallsForEveryone) {
  Machine& host = net.Host();
  Machine& honest = net.Join("Honest");
  PeerProcess kid({"--join", "127.0.0.1", std::to_string(net.HostPort()), "Kid", "60"});
  ASSERT_TRUE(kid.Started());
  // In play: the process has its ID, the host hears its messages and it hears the host's.
  ASSERT_TRUE(PumpRealTime([&] {
    host.engine->AdjuntarTrama(true, "\x05" "H;", false);
    return kid.Printed("local 3") && kid.Printed("mensaje 1 ") && HeardFrom(host, 3) &&
           honest.engine->ListaEquipos().size() == 3;
  })) << (kid.Lines().empty() ? "" : kid.Lines().back());

  kid.Kill();
  ASSERT_TRUE(PumpRealTime([&] { return !host.engine->EquipoDesdeID(3)->ConexionActiva(); }));
  EXPECT_EQ(host.handler.Count("cae 3"), 0);  // a connection lost is not yet a peer gone
  net.Advance(TBRMOnlineEngine::MaxTiempoParaCaer + 1000);
  EXPECT_EQ(host.handler.Count("cae 3"), 1);
  EXPECT_EQ(host.engine->EquipoDesdeID(3), nullptr);
  ASSERT_TRUE(net.PumpUntil([&] { return honest.handler.Count("cae 3") == 1; }));
  EXPECT_EQ(honest.engine->EquipoDesdeID(3), nullptr);

  // The honest peer never lost its place, and the game goes on between the two.
  EXPECT_TRUE(host.engine->EquipoDesdeID(2)->ConexionActiva());
  EXPECT_EQ(host.handler.Count("cae 2") + honest.handler.Count("cae 1"), 0);
  honest.handler.messages.clear();
  host.engine->EnviarTrama(0, "\x05" "still here", false);
  ASSERT_TRUE(net.PumpUntil([&] { return HeardFrom(honest, 1); }));
  EXPECT_EQ(honest.handler.messages.back(), "1:\x05" "still here");
}

TEST_P(ProcessKill, WhenTheHostProcessIsKilledTheReserveTakesOverAndTheOthersFollow) {
  const int hostPort = FreePort();
  PeerProcess hostProcess({"--host", std::to_string(hostPort), "Host", "60"});
  ASSERT_TRUE(hostProcess.Started());
  for (int i = 0; i < 1000 && !hostProcess.Printed("hosting"); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(hostProcess.Printed("hosting " + std::to_string(hostPort)));
  net.UseHostPort(hostPort);
  const int reservePort = FreePort();
  Machine& reserve = net.Joining("R", true, reservePort);
  ASSERT_TRUE(PumpRealTime([&] { return reserve.engine->EquipoLocal()->ConexionActiva(); }));
  Machine& other = net.Joining("O");
  ASSERT_TRUE(PumpRealTime([&] {
    return other.engine->EquipoLocal()->ConexionActiva() && other.engine->IDReconexion() == 2 &&
           reserve.engine->ListaEquipos().size() == 3 && HeardFrom(other, 1) && hostProcess.Printed("entra 3 O");
  }));
  EXPECT_EQ(other.engine->PortReconexion(), reservePort);

  hostProcess.Kill();
  // The clients retry the dead host, then turn to the reserve after 20 s of silence.
  net.Advance(TBRMOnlineEngine::kReserveSwitchMs + 1000, 100);
  ASSERT_TRUE(net.PumpUntil([&] { return reserve.engine->SoyServidor(); }, 200, 100));
  EXPECT_EQ(reserve.handler.Count("servidor 2"), 1);
  ASSERT_TRUE(net.PumpUntil([&] { return other.engine->EquipoLocal()->ConexionActiva(); }, 3000, 20));
  EXPECT_EQ(other.engine->EquipoLocal()->ID, 3);
  EXPECT_EQ(other.engine->EquipoServidor()->ID, 2);
  EXPECT_EQ(other.handler.Count("servidor 2"), 1);
  EXPECT_EQ(other.handler.Count("cae 1"), 1);
  EXPECT_EQ(other.engine->EquipoDesdeID(1), nullptr);
  ASSERT_NE(reserve.engine->EquipoDesdeID(3), nullptr);
  EXPECT_TRUE(reserve.engine->EquipoDesdeID(3)->ConexionActiva());

  // The game goes on under the new host, both ways.
  reserve.engine->EnviarTrama(0, "\x05" "new host", false);
  other.engine->EnviarTrama(0, "\x05" "follower", false);
  ASSERT_TRUE(net.PumpUntil([&] {
    return !other.handler.messages.empty() && other.handler.messages.back() == "2:\x05" "new host" &&
           !reserve.handler.messages.empty() && reserve.handler.messages.back() == "3:\x05" "follower";
  }));
}

INSTANTIATE_TEST_SUITE_P(ThreadModes, ProcessKill, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantrix::online::testing
