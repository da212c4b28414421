#pragma once

#include <SDL.h>

#include <cstdint>

namespace vantrix::platform {

// Where the main loop gets its events from: SDL in the game, a scripted list in tests.
class EventSource {
 public:
  virtual ~EventSource() = default;
  // Takes the next pending event; false when there is none.
  virtual bool poll(SDL_Event& event) = 0;
  // Sleeps until an event arrives or `timeoutMs` passes, leaving the event queued.
  virtual void wait(std::uint32_t timeoutMs) = 0;
};

class SdlEventSource final : public EventSource {
 public:
  bool poll(SDL_Event& event) override { return SDL_PollEvent(&event) != 0; }
  void wait(std::uint32_t timeoutMs) override { SDL_WaitEventTimeout(nullptr, static_cast<int>(timeoutMs)); }
};

}  // namespace vantrix::platform
