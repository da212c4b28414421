// netpeer: a peer of an online game on the command line, for people who debug a game.
//   netpeer HOST PORT [NAME] [SECONDS]
//       joins as a bare peer (hello, ping answers, keep-alive) and prints every frame it receives.
//   netpeer --host [--bind ADDRESS] PORT [NAME] [SECONDS]
//   netpeer --join [--reserve PORT] HOST PORT [NAME] [SECONDS]
//       hosts or joins a game with the online engine itself, sends one reliable message a tick, and
//       prints the engine's events and the messages it receives. --reserve offers to take over as the
//       host on PORT should the host go. --log FOLDER is where the engine's log goes (the temporary
//       folder by default).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "bare_peer.h"
#include "engine_peer.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: netpeer HOST PORT [NAME] [SECONDS]\n"
               "       netpeer --host [--bind ADDRESS] [--log FOLDER] PORT [NAME] [SECONDS]\n"
               "       netpeer --join [--reserve PORT] [--log FOLDER] HOST PORT [NAME] [SECONDS]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using vantrix::netpeer::EngineRun;
  EngineRun run;
  run.logFolder = std::filesystem::temp_directory_path();
  bool engine = false;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--host" || arg == "--join") {
      engine = true;
      run.host = arg == "--host";
    } else if (arg == "--bind" && hasValue) {
      run.address = argv[++i];
    } else if (arg == "--reserve" && hasValue) {
      run.reservePort = std::atoi(argv[++i]);
    } else if (arg == "--log" && hasValue) {
      run.logFolder = argv[++i];
    } else if (arg.starts_with("--")) {
      return Usage();
    } else {
      positional.emplace_back(arg);
    }
  }
  // A host has no address to dial: its first argument is the port.
  const std::size_t first = engine && run.host ? 0 : 1;
  if (positional.size() < first + 1) return Usage();
  if (first == 1) run.address = positional[0];
  run.port = std::atoi(positional[first].c_str());
  if (positional.size() > first + 1) run.name = positional[first + 1];
  if (positional.size() > first + 2) run.seconds = std::atoi(positional[first + 2].c_str());
  if (!engine) return vantrix::netpeer::RunBarePeer(run.address, run.port, run.name, run.seconds);
  return vantrix::netpeer::RunEnginePeer(run);
}
