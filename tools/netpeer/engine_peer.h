#pragma once

#include <filesystem>
#include <string>

namespace vantrix::netpeer {

struct EngineRun {
  bool host = false;       // host a game on `port`, else join the one at address:port
  std::string address = "127.0.0.1";  // the host to join, or the address a host listens on
  int port = 0;
  std::string name = "netpeer";
  int seconds = 60;
  int reservePort = 0;  // joining: offer to serve as the reserve on this port (0: never)
  std::filesystem::path logFolder;  // where the engine's log goes at the end
};

// Hosts or joins a game with the real online engine, sends one reliable message a tick and prints the
// engine's events and the messages received, one line each, for `run.seconds`. Returns the exit code.
int RunEnginePeer(const EngineRun& run);

}  // namespace vantrix::netpeer
