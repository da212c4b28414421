#pragma once

// SDL2_net is started once per process and never stopped while the program runs: stopping it would
// give SIGPIPE back its default action, and a write to a closed socket would then end the program.
namespace vantrix::online {

// Starts SDL2_net (once) and ignores SIGPIPE; false when SDL2_net cannot start.
bool EnsureNetLibrary();

}  // namespace vantrix::online
