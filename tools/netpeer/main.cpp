// netpeer: joins a game as a bare peer and prints every frame it receives in readable form. It says
// hello, answers pings and keeps the connection alive; nothing else. For people who debug a game.
//   netpeer HOST PORT [NAME] [SECONDS]
#include <poll.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "online/address_code.h"
#include "online/control_frames.h"
#include "online/frame_text.h"
#include "online/io_threads.h"
#include "online/tcp_connection.h"

using namespace vantrix::online;

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: netpeer HOST PORT [NAME] [SECONDS]\n");
    return 2;
  }
  const std::string host = argv[1];
  const int port = std::atoi(argv[2]);
  const std::string name = argc > 3 ? argv[3] : "netpeer";
  const int seconds = argc > 4 ? std::atoi(argv[4]) : 60;
  const std::atomic<bool> never{false};
  std::unique_ptr<TcpConnection> connection = ConnectTcp(host, port, 5000, never);
  if (!connection) {
    std::fprintf(stderr, "netpeer: can not connect to %s:%d\n", host.c_str(), port);
    return 1;
  }
  connection->Queue(BuildHello({0, 0, CodigoDireccion(name, host)}));
  const std::uint64_t start = SteadyMs();
  std::uint64_t lastSend = start;
  while (SteadyMs() - start < static_cast<std::uint64_t>(seconds) * 1000) {
    connection->Flush();
    pollfd entry{connection->Fd(), POLLIN, 0};
    poll(&entry, 1, 100);
    const IoResult read = connection->Read();
    while (auto frame = connection->NextFrame()) {
      std::printf("%8llu ms  %s\n", static_cast<unsigned long long>(SteadyMs() - start), DescribeFrame(*frame).c_str());
      if (KindOf(*frame) == static_cast<int>(FrameKind::Ping)) connection->Queue(BuildPing());
    }
    std::fflush(stdout);
    if (read != IoResult::Ok || connection->Failed()) {
      std::printf("connection closed\n");
      return 0;
    }
    if (SteadyMs() - lastSend > 5000) {
      connection->Queue(BuildKeepAlive());
      lastSend = SteadyMs();
    }
  }
  return 0;
}
