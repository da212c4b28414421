#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace vantrix::shell {

// What the command line asks of a run (players, tests and demos).
struct OpcionesPrograma {
  bool headless = false;                            // offscreen video, dummy audio
  bool noDraw = false;                              // headless, and no frame is drawn: the game only plays
  std::optional<long long> frames;                  // close after this many ticks, without the question
  std::optional<int> fixedStepMs;                   // every tick gets this MoveCount, back to back
  std::optional<std::uint32_t> seed;                // seeds the random generator
  std::optional<std::filesystem::path> screenshot;  // PNG of the last drawn frame, saved on exit
  std::optional<std::filesystem::path> dataDir;     // the data folder
  std::optional<std::string> stage;                 // start this stage offline, straight from start-up
  std::optional<std::filesystem::path> record;      // write the run's input there on exit
  std::optional<std::filesystem::path> replay;      // play that input back instead of the devices
  std::optional<std::string> joinAddress;           // join the online game there at start-up
  std::optional<int> joinPort;                      // its port, when given after the address
  bool create = false;                              // host an online game at start-up
  std::optional<int> createPort;                    // on this port, when given
  std::optional<std::string> name;                  // the online name of this run
  bool help = false;
};

struct LineaDeComandos {
  OpcionesPrograma opciones;
  std::string error;  // empty when the line was understood
};

inline constexpr int kMaxFixedStepMs = 100;  // a tick never moves more than this
inline constexpr int kMaxPort = 65535;

// Reads the arguments after the program name. Options take their value as the next argument or
// after "=" ("--frames 300", "--frames=300").
LineaDeComandos LeerLineaDeComandos(std::span<const char* const> argumentos);

struct Replay;

// A replay's header decides the run's seed, fixed step and stage: options given on the command line
// must agree with it. The error says what differs; empty when the options now follow the replay.
std::string SeguirReplay(OpcionesPrograma& opciones, const Replay& replay);

// The usage text printed with an error and for --help.
std::string TextoUso();

}  // namespace vantrix::shell
