/*
 * Joins a game as a bare TCP peer and prints each frame it receives, stamped with the milliseconds
 * since the hello was queued. After connecting it runs a loop until `seconds` run out: flush what
 * is queued, wait up to 100 ms for input, read, print every complete frame, answer pings, and send
 * a keep-alive every five seconds. A failed connect exits with 1; a closed connection or the end
 * of the time exits with 0.
 */
#include "bare_peer.h"

#include <poll.h>

#include <atomic>
#include <cstdio>

#include "online/address_code.h"
#include "online/control_frames.h"
#include "online/frame_text.h"
#include "online/io_threads.h"
#include "online/tcp_connection.h"

namespace vantrix::netpeer {

using namespace vantrix::online;

int RunBarePeer(const std::string& host, int port, const std::string& name, int seconds) {
  // Nothing ever sets this stop flag, so only the connect call's own limit can end the attempt.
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
    // The poll result is ignored: Read runs on every pass, and the 100 ms wait only keeps the loop
    // from spinning.
    poll(&entry, 1, 100);
    const IoResult read = connection->Read();
    while (auto frame = connection->NextFrame()) {
      std::printf("%8llu ms  %s\n", static_cast<unsigned long long>(SteadyMs() - start), DescribeFrame(*frame).c_str());
      if (KindOf(*frame) == static_cast<int>(FrameKind::Ping)) connection->Queue(BuildPing());
    }
    std::fflush(stdout);
    // Frames that arrived with the closing read are printed before the loop gives up.
    if (read != IoResult::Ok || connection->Failed()) {
      std::printf("connection closed\n");
      return 0;
    }
    // lastSend changes only here, so keep-alives go out every five seconds whatever else was sent.
    if (SteadyMs() - lastSend > 5000) {
      connection->Queue(BuildKeepAlive());
      lastSend = SteadyMs();
    }
  }
  return 0;
}

}  // namespace vantrix::netpeer
