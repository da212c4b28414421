#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>

#include "platform/event_source.h"
#include "platform/frame_timer.h"
#include "platform/main_thread_queue.h"

namespace vantrix::platform {

// The game's one loop. Every iteration reads all pending events (also while the frame timer is off, so
// a paused game still sees its keys), runs a tick when the timer says one is due, drains the work that
// other threads queued, and sleeps until the next tick or event. A tick never runs inside a tick, and
// a close requested during a tick takes effect once that tick has returned.
class MainLoop {
 public:
  using TickHandler = std::function<void(std::uint32_t elapsedMs)>;
  using EventHandler = std::function<void(const SDL_Event&)>;

  MainLoop(FrameTimer& timer, EventSource& events, MainThreadQueue& queue);

  void setTickHandler(TickHandler handler) { onTick_ = std::move(handler); }
  // Without an event handler, SDL_QUIT requests the close; with one, the handler decides.
  void setEventHandler(EventHandler handler) { onEvent_ = std::move(handler); }

  // Handles every pending event without running a tick: for waits inside a tick or a dialog.
  void pumpEvents();
  // One iteration of the loop; false once the loop has closed.
  bool runOnce();
  // Iterates until a close is requested.
  void run();

  void requestClose() { closeRequested_ = true; }
  bool closed() const { return closed_; }
  bool insideTick() const { return insideTick_; }

 private:
  // When nothing is due: never spin, never sleep so long that events wait.
  static constexpr std::uint32_t kLongestSleepMs = 10;
  static constexpr std::uint32_t kShortestSleepMs = 1;

  bool runDueTick();
  void sleepUntilDue();

  FrameTimer& timer_;
  EventSource& events_;
  MainThreadQueue& queue_;
  TickHandler onTick_;
  EventHandler onEvent_;
  bool insideTick_ = false;
  bool closeRequested_ = false;
  bool closed_ = false;
};

}  // namespace vantrix::platform
