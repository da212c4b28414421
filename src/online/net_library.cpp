/*
 * Starts SDL2_net and ignores SIGPIPE once per process; every later call only reports that first
 * start's result.
 */
#include "online/net_library.h"

#include <SDL_net.h>

#include <csignal>
#include <mutex>

namespace vantrix::online {

bool EnsureNetLibrary() {
  static std::once_flag once;
  static bool started = false;
  std::call_once(once, [] {
    started = SDLNet_Init() == 0;
    std::signal(SIGPIPE, SIG_IGN);
  });
  return started;
}

}  // namespace vantrix::online
